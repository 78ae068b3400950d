/*
 * Passes whole command lines to ParseSimOptions and checks the fields they fill, the defaults they
 * leave and the lines that must be refused.
 */
#include "simulators/boot/boot_options.h"

#include <gtest/gtest.h>

namespace orv::bootsim {
namespace {

TEST(BootSimOptions, FlagsAndFaults) {
    const ParsedOptions parsed =
        ParseSimOptions({"--link", "/tmp/l", "--unit", "antenna", "--ident", "ABCDEFGH", "--dump",
                         "d.bin", "--no-firmware-answer", "--nak-at", "3", "--bad-crc-at", "4",
                         "--silent-at", "5", "--wrong-ident", "--wrong-address", "--verbose"});
    // Stops the test on a refusal, since the fields may then be only partly filled.
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.linkPath, "/tmp/l");
    EXPECT_EQ(o.dumpPath, "d.bin");
    EXPECT_TRUE(o.device.antenna);
    EXPECT_EQ(o.device.ident, "ABCDEFGH");
    EXPECT_FALSE(o.device.firmwareAnswers);
    EXPECT_EQ(o.device.nakAtBlock, 3);
    EXPECT_EQ(o.device.badCrcAtBlock, 4);
    EXPECT_EQ(o.device.silentAtBlock, 5);
    EXPECT_TRUE(o.device.wrongIdent);
    EXPECT_TRUE(o.device.wrongAddress);
    EXPECT_TRUE(o.verbose);

    // A fault block of 0 means no fault; the command line cannot ask for it, as the options start
    // at 1.
    const SimOptions plain = ParseSimOptions({"--link", "x"}).options;
    EXPECT_FALSE(plain.device.antenna);
    EXPECT_TRUE(plain.device.firmwareAnswers);
    EXPECT_EQ(plain.device.nakAtBlock, 0);
}

// Apart from the two cases that test --link itself, each line gives it, so that the refusal comes
// from what follows. The --wrong-address case lacks --unit antenna.
TEST(BootSimOptions, Refused) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--link"},
        {"--link", "x", "--unit", "lnb"},
        {"--link", "x", "--ident", "SHORT"},
        {"--link", "x", "--nak-at", "0"},
        {"--link", "x", "--silent-at", "2x"},
        {"--link", "x", "--wrong-address"},
        {"--link", "x", "--drop-every", "3"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_NE(ParseSimOptions(args).error, "");
    }
}

}  // namespace
}  // namespace orv::bootsim
