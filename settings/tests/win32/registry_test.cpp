// The registry backend under HKEY_CURRENT_USER\Software\<a key of this test run>, removed again.
#include "settings/settings_registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

class SettingsRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = "orv-settings-test-" + std::to_string(GetCurrentProcessId());
        keyPath = L"Software\\orv-settings-test-" + std::to_wstring(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str()); }

    // Writes a raw value as another program (or damage) could.
    void Plant(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
        RegCloseKey(key);
    }
    void PlantText(const wchar_t* name, const std::wstring& text) {
        Plant(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // Replaces the key's values by `values`, as a store's change does.
    bool Store(const SettingsValues& values) {
        return SettingsRegistry(program)
            .Update([&values](const SettingsValues&) { return values; })
            .has_value();
    }
    bool HasValue(const wchar_t* name) {
        return RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name, RRF_RT_ANY, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
    }

    std::string program;
    std::wstring keyPath;
};

TEST_F(SettingsRegistryTest, MissingKeyGivesNothing) {
    EXPECT_TRUE(SettingsRegistry(program).Load().empty());
}

TEST_F(SettingsRegistryTest, SavedValuesAreThereForTheNextRun) {
    const SettingsValues values = {{"port", "COM3"},
                                   {"recent-hex.1", "C:\\Users\\Jörg\\Desktop\\acu 3.00.hex"},
                                   {"window", "-8,30"}};
    ASSERT_TRUE(Store(values));
    EXPECT_EQ(SettingsRegistry(program).Load(), values);
    // Stored as the system's own strings, readable by any program.
    wchar_t text[64] = {};
    DWORD bytes = sizeof text;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), L"recent-hex.1", RRF_RT_REG_SZ,
                           nullptr, text, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"C:\\Users\\J\u00f6rg\\Desktop\\acu 3.00.hex");
    // A value no longer kept goes from the key.
    ASSERT_TRUE(Store({{"port", "COM4"}}));
    EXPECT_FALSE(HasValue(L"window"));
    EXPECT_EQ(SettingsRegistry(program).Load(), (SettingsValues{{"port", "COM4"}}));
}

TEST_F(SettingsRegistryTest, StoreKeepsItsValuesAcrossRuns) {
    SettingsStore(std::make_unique<SettingsRegistry>(program)).Set("port", "COM7");
    EXPECT_EQ(SettingsStore(std::make_unique<SettingsRegistry>(program)).Get("port"), "COM7");
}

// Two instances of one program on one key: each writes only the values it changed, so the
// other's stay, and a value another program put in the key is left alone.
TEST_F(SettingsRegistryTest, TwoStoresOnOneKeyKeepEachOthersValues) {
    PlantText(L"port", L"COM1");
    PlantText(L"bad name", L"another program's");
    SettingsStore first(std::make_unique<SettingsRegistry>(program));
    SettingsStore second(std::make_unique<SettingsRegistry>(program));
    ASSERT_TRUE(first.Set("port", "COM2"));
    ASSERT_TRUE(second.Set("window", "300,40"));  // second still holds the old port
    ASSERT_TRUE(second.Set("monitor", "5,6"));
    ASSERT_TRUE(first.Set("monitor", ""));
    EXPECT_EQ(SettingsRegistry(program).Load(),
              (SettingsValues{{"port", "COM2"}, {"window", "300,40"}}));
    EXPECT_EQ(second.Get("port"), "COM2");
    EXPECT_TRUE(HasValue(L"bad name"));
}

// Values of another type, too long, cut short or not text are passed over; the others are read.
TEST_F(SettingsRegistryTest, ForeignAndDamagedValuesArePassedOver) {
    PlantText(L"port", L"COM3");
    const DWORD number = 7;
    Plant(L"window", REG_DWORD, &number, sizeof number);
    const unsigned char binary[] = {0xff, 0x00, 0x41, 0x0a};
    Plant(L"recent-hex.1", REG_BINARY, binary, sizeof binary);
    PlantText(L"recent-hex.2", std::wstring(5000, L'x'));
    PlantText(L"recent-hex.3", L"two\nlines");
    PlantText(L"bad name", L"x");
    const wchar_t loneSurrogate[] = {L'a', 0xD800, L'b', 0};
    PlantText(L"recent-hex.4", loneSurrogate);
    Plant(L"recent-hex.5", REG_SZ, L"COM9", 3);  // an odd byte count: cut short
    const wchar_t unterminated[] = {L'C', L'O', L'M', L'5'};
    Plant(L"recent-hex.6", REG_SZ, unterminated, sizeof unterminated);  // no terminator
    PlantText(std::wstring(300, L'n').c_str(), L"a very long name");

    EXPECT_EQ(SettingsRegistry(program).Load(),
              (SettingsValues{{"port", "COM3"}, {"recent-hex.6", "COM5"}}));
}

TEST_F(SettingsRegistryTest, KeyWithMoreValuesThanAStoreKeepsGivesNothing) {
    for (size_t i = 0; i <= kMaxSettingsCount; ++i) {
        PlantText((L"v" + std::to_wstring(i)).c_str(), L"x");
    }
    EXPECT_TRUE(SettingsRegistry(program).Load().empty());
}

}  // namespace
}  // namespace orv
