// tembrik under a German environment (LC_ALL=de_DE.UTF-8, decimal comma), set by CTest for this
// binary and inherited by the programs it starts: the firmware version, sizes and the other
// numbers tembrik prints keep their dot, headless and in the window. tembrik reads no typed
// numbers: its only operator input besides buttons is a file path.
#include <langinfo.h>
#include <locale.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "updater/resources/software_update_page.h"
#include "updater/testing/hex_writer.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

// Version word 0x0123: version 2.91.
constexpr uint16_t kVersionWord = 0x0123;

// Without a German locale on the system, or with it not in force, the tests below prove nothing.
TEST(GermanLocale, IsInstalledAndAsksForADecimalComma) {
    ASSERT_STREQ(std::getenv("LC_ALL"), "de_DE.UTF-8");
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{});
    ASSERT_NE(german, locale_t{}) << "de_DE.UTF-8 is not installed: run scripts/install-deps.sh";
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, german), ",");
    freelocale(german);
    // The window layer took the environment's locale for text but kept numbers in "C".
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// The headless program's whole output of an update: the load, the version, the steps.
TEST_F(TembrikWindowTest, HeadlessOutputKeepsItsDots) {
    ChildProcess sim;
    const std::string link = dir + "/sim";
    ASSERT_TRUE(sim.Start({BOOT_SIM_PATH, "--link", link}));
    ASSERT_TRUE(sim.WaitForLine("boot-sim: listening on", 10s));
    const Bytes image = testing_hex::RandomImage(70001, 3);
    const std::string hex = WriteFile("image.hex", testing_hex::ImageText(image, 1, kVersionWord));

    ChildProcess tembrik;
    ASSERT_TRUE(tembrik.Start({TEMBRIK_PATH, "--port", link, "--flash", hex}, true));
    std::vector<std::string> lines;
    for (std::string output; tembrik.WaitForLine("", 60s, &output);) {
        lines.push_back(output);
    }
    EXPECT_EQ(tembrik.WaitExit(10s), 0);
    const auto has = [&](const std::string& wanted) {
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    };
    EXPECT_TRUE(has("Size is 70001 bytes."));
    EXPECT_TRUE(has("Ver. 2.91"));
    EXPECT_TRUE(has(">> Starting application..... done. "));
    for (const std::string& output : lines) {
        EXPECT_EQ(output.find(','), std::string::npos) << output;
    }
}

// The window: the version static, the size line of the status log, and a wrong answer's code.
TEST_F(TembrikWindowTest, WindowNumbersKeepTheirDots) {
    SelectFile(
        WriteFile("acu.hex", VersionRecord(1, kVersionWord) + DataRecords(130) + EndRecord()));
    EXPECT_EQ(window->Page().GetText(software_update::kVersion), "2.91");
    EXPECT_NE(Log().find("Size is 130 bytes."), std::string::npos) << Log();
    EXPECT_EQ(Log().find(','), std::string::npos) << Log();
}

}  // namespace
}  // namespace orv::test
