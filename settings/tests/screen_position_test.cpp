/*
 * Checks how a window position is read from and written to a settings store as "x,y" text. Stores
 * without a backend are enough, since nothing has to outlast a test.
 */
#include "settings/screen_position.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ScreenPosition, ReadsTwoIntegersWithinScreenRange) {
    // 32767 is accepted on either side of zero and 32768 is refused. The twenty-digit number shows
    // that a value too big for an integer type is refused, not wrapped or clamped.
    const struct {
        const char* stored;
        std::optional<ScreenPosition> expected;
    } cases[] = {
        {"120,80", ScreenPosition{120, 80}},
        {"-1920,0", ScreenPosition{-1920, 0}},
        {"32767,-32767", ScreenPosition{32767, -32767}},
        {"32768,0", std::nullopt},
        {"0,-99999999999999999999", std::nullopt},
        {"120", std::nullopt},
        {"120,", std::nullopt},
        {",80", std::nullopt},
        {"120,80,5", std::nullopt},
        {" 120,80", std::nullopt},
        {"120, 80", std::nullopt},
        {"+120,80", std::nullopt},
        {"0x10,80", std::nullopt},
        {"1e3,80", std::nullopt},
        {"abc,def", std::nullopt},
    };
    for (const auto& c : cases) {
        // A new store for each case, so a refused text cannot be hidden by the position of the
        // case before.
        SettingsStore store(nullptr);
        store.Set("window", c.stored);
        EXPECT_EQ(RememberedPosition(store, "window"), c.expected) << c.stored;
    }
}

TEST(ScreenPosition, WrittenPositionReadsBack) {
    SettingsStore store(nullptr);
    EXPECT_EQ(RememberedPosition(store, "window"), std::nullopt);
    RememberPosition(store, "window", {-8, 1030});
    EXPECT_EQ(store.Get("window"), "-8,1030");
    EXPECT_EQ(RememberedPosition(store, "window"), (ScreenPosition{-8, 1030}));
}

}  // namespace
}  // namespace orv
