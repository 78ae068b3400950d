#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// A backend holding values in memory, as a file or registry key would, that records what is
// saved; Stored() stands for another instance writing meanwhile.
class RecordingBackend : public SettingsBackend {
  public:
    RecordingBackend(SettingsValues planted, std::vector<SettingsValues>* saves, bool saveFails)
        : m_Stored(std::move(planted)), m_Saves(saves), m_SaveFails(saveFails) {}
    SettingsValues Load() override { return m_Stored; }
    std::optional<SettingsValues> Update(const Merge& merge) override {
        std::optional<SettingsValues> values = merge(m_Stored);
        if (!values) {
            return std::nullopt;
        }
        m_Saves->push_back(*values);
        if (m_SaveFails) {
            return std::nullopt;
        }
        m_Stored = *values;
        return values;
    }
    SettingsValues& Stored() { return m_Stored; }

  private:
    SettingsValues m_Stored;
    std::vector<SettingsValues>* m_Saves;
    bool m_SaveFails;
};

TEST(SettingsStore, NamesAndValuesItCanKeep) {
    // `name` and `value` tell whether the text is accepted in each role. Lengths are tried at the
    // limit and one byte past it: 64 and 65 for a name, 4096 and 4097 for a value. An empty text
    // is a valid value but no name. The text with a NUL gives its length, since a literal would
    // otherwise stop there.
    struct Case {
        std::string text;
        bool name, value;
    };
    const Case cases[] = {
        {"port", true, true},
        {"recent-hex.10", true, true},
        {"Window_Main", true, true},
        {"", false, true},
        {"with blank", false, true},
        {"a=b", false, true},
        {"ümlaut", false, true},
        {std::string(64, 'n'), true, true},
        {std::string(65, 'n'), false, true},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", false, true},
        {"C:\\Users\\Jörg\\Desktop\\acu 3.00.hex", false, true},
        {"日本語.hex", false, true},
        {"line\nbreak", false, false},
        {"carriage\rreturn", false, false},
        {"tab\there", false, false},
        {std::string("nul\0byte", 8), false, false},
        {"del\x7f", false, false},
        {"\xff\xfe", false, false},          // not UTF-8
        {"\xc0\xaf", false, false},          // overlong '/'
        {"\xed\xa0\x80", false, false},      // a surrogate
        {"\xf4\x90\x80\x80", false, false},  // above U+10FFFF
        {"cut \xe2\x82", false, false},      // a sequence cut short
        {std::string(4096, 'v'), false, true},
        {std::string(4097, 'v'), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidSettingName(c.text), c.name) << c.text;
        EXPECT_EQ(IsValidSettingValue(c.text), c.value) << c.text;
    }
}

TEST(SettingsStore, LoadsCheckedValuesAndSavesEachChangeOnce) {
    std::vector<SettingsValues> saves;
    SettingsStore store(std::make_unique<RecordingBackend>(
        SettingsValues{{"port", "/dev/ttyUSB0"}, {"window", "10,20"}}, &saves, false));
    EXPECT_EQ(store.Get("port"), "/dev/ttyUSB0");
    EXPECT_EQ(store.Get("missing"), std::nullopt);

    EXPECT_TRUE(store.Set("port", "/dev/ttyUSB0"));  // unchanged: nothing written
    EXPECT_TRUE(saves.empty());
    // An empty value removes the name, so `window` is gone afterwards. Two additions and one
    // removal make a single save, and `port`, which the call does not mention, stays.
    EXPECT_TRUE(store.SetAll({{"a.1", "x"}, {"a.2", "y"}, {"window", ""}}));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], (SettingsValues{{"a.1", "x"}, {"a.2", "y"}, {"port", "/dev/ttyUSB0"}}));
    EXPECT_EQ(store.Get("window"), std::nullopt);
}

TEST(SettingsStore, RefusesWhatItCannotKeepWithoutChangingAnything) {
    std::vector<SettingsValues> saves;
    SettingsStore store(std::make_unique<RecordingBackend>(SettingsValues{}, &saves, false));
    EXPECT_FALSE(store.Set("bad name", "x"));
    EXPECT_FALSE(store.Set("port", "two\nlines"));
    // All or none: one bad change keeps the good one out too.
    EXPECT_FALSE(store.SetAll({{"good", "1"}, {"bad", "\x01"}}));
    EXPECT_EQ(store.Get("good"), std::nullopt);
    EXPECT_TRUE(saves.empty());
}

TEST(SettingsStore, KeepsAtMostItsLimitOfValues) {
    std::vector<SettingsValues> saves;
    SettingsStore store(std::make_unique<RecordingBackend>(SettingsValues{}, &saves, false));
    // Fills the store exactly to its limit with distinct names, v0 onwards.
    for (size_t i = 0; i < kMaxSettingsCount; ++i) {
        // Appended, not concatenated: GCC 12 at -O3 warns falsely of an overlapping copy in
        // "v" + std::to_string(i) and in a map entry assigned a literal.
        std::string name = "v";
        name += std::to_string(i);
        ASSERT_TRUE(store.Set(name, "x"));
    }
    EXPECT_FALSE(store.Set("one-more", "x"));
    // Replacing a value does not raise the count, so a full store must still allow it.
    EXPECT_TRUE(store.Set("v0", "changed"));  // an existing one still changes
    EXPECT_EQ(store.Get("v0"), "changed");
}

// A backend handing out damaged values (another program, a broken backend) gives defaults.
TEST(SettingsStore, DamagedLoadGivesDefaults) {
    SettingsValues tooMany;
    // One value more than a store keeps.
    for (size_t i = 0; i <= kMaxSettingsCount; ++i) {
        std::string name = "v";
        name += std::to_string(i);
        tooMany.emplace(std::move(name), "x");
    }
    // The first set has a good `port` beside a bad name: losing `port` shows that the whole load
    // is dropped and not just the bad entry. In the last set each entry is fine and only the count
    // is wrong.
    const SettingsValues damaged[] = {
        {{"port", "/dev/ttyS0"}, {"bad name", "x"}},
        {{"port", "/dev/ttyS0\n"}},
        {{"port", "\xff"}},
        tooMany,
    };
    for (const SettingsValues& planted : damaged) {
        std::vector<SettingsValues> saves;
        SettingsStore store(std::make_unique<RecordingBackend>(planted, &saves, false));
        EXPECT_EQ(store.Get("port"), std::nullopt);
        // Matters for the oversized set, which has a v0 but no `port`.
        EXPECT_EQ(store.Get("v0"), std::nullopt);
    }
}

// Another instance changed the stored values after this one loaded them: a change here is made
// to what is stored then, and keeps the other instance's values, changed, added or removed.
TEST(SettingsStore, ChangesAreMergedIntoWhatIsStoredAtThatMoment) {
    std::vector<SettingsValues> saves;
    auto backend = std::make_unique<RecordingBackend>(
        SettingsValues{{"port", "/dev/ttyUSB0"}, {"window", "10,20"}, {"monitor", "5,5"}}, &saves,
        false);
    RecordingBackend& other = *backend;
    SettingsStore store(std::move(backend));
    other.Stored() = {{"port", "/dev/ttyUSB1"}, {"window", "10,20"}, {"recent.1", "/a.hex"}};

    EXPECT_TRUE(store.Set("window", "300,40"));
    const SettingsValues expected = {
        {"port", "/dev/ttyUSB1"}, {"window", "300,40"}, {"recent.1", "/a.hex"}};
    EXPECT_EQ(other.Stored(), expected);
    // What Get gives is what is stored now.
    EXPECT_EQ(store.Get("port"), "/dev/ttyUSB1");
    EXPECT_EQ(store.Get("monitor"), std::nullopt);

    // A change computed from the stored values sees the other instance's.
    other.Stored()["recent.1"] = "/b.hex";
    EXPECT_TRUE(store.Update([](const SettingsStore& stored) {
        return SettingsValues{{"recent.1", "/c.hex"}, {"recent.2", *stored.Get("recent.1")}};
    }));
    EXPECT_EQ(other.Stored().at("recent.2"), "/b.hex");

    // Unchanged against what is stored: nothing is written.
    const size_t writes = saves.size();
    EXPECT_TRUE(store.Set("port", "/dev/ttyUSB1"));
    EXPECT_EQ(saves.size(), writes);
}

TEST(SettingsStore, FailedSaveKeepsTheValueForThisRun) {
    std::vector<SettingsValues> saves;
    SettingsStore store(std::make_unique<RecordingBackend>(SettingsValues{}, &saves, true));
    // False reports that the value was not written; it is still in memory, as the next check
    // shows.
    EXPECT_FALSE(store.Set("port", "COM3"));
    EXPECT_EQ(store.Get("port"), "COM3");
}

TEST(SettingsStore, WithoutBackendValuesLiveInMemory) {
    SettingsStore store(nullptr);
    // With no backend there is nothing to write, and that counts as success.
    EXPECT_TRUE(store.Set("port", "COM3"));
    EXPECT_EQ(store.Get("port"), "COM3");
}

}  // namespace
}  // namespace orv
