/*
 * Runs tables of command lines through ParseTembrikOptions: an accepted line must leave the error
 * empty and give the expected mode, port, file and ident, while a refused one must give some
 * error. The other tests search the text of TembrikUsage for the exit codes and for wording that
 * depends on the platform of the build.
 */
#include "updater/headless/tembrik_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testing/help_text_expectations.h"

namespace orv {
namespace {

// One accepted command line, without the program name, and the options it must yield; an empty
// string means that the option stays empty.
struct OptionsCase {
    std::vector<std::string> args;
    TembrikMode mode;
    std::string port;
    std::string hexPath;
    std::string ident;
};

TEST(TembrikOptions, Accepted) {
    // The flags may come in another order, and a port such as ttyUSB0 is kept as typed, with no
    // /dev/ put before it.
    const std::vector<OptionsCase> cases = {
        {{}, TembrikMode::Window, "", "", ""},
        {{"image.hex"}, TembrikMode::Window, "", "image.hex", ""},
        {{"image.hex", "--ident", "ABCDEFGH"}, TembrikMode::Window, "", "image.hex", "ABCDEFGH"},
        {{"--port", "/tmp/p", "--flash", "a.hex"}, TembrikMode::Headless, "/tmp/p", "a.hex", ""},
        {{"--flash", "a.hex", "--ident", "1234 678", "--port", "ttyUSB0"},
         TembrikMode::Headless,
         "ttyUSB0",
         "a.hex",
         "1234 678"},
        // --help wins over everything else: nothing more is read.
        {{"--port", "x", "--help"}, TembrikMode::Help, "", "", ""},
        {{"--bogus", "-h"}, TembrikMode::Help, "", "", ""},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ParsedTembrikOptions parsed = ParseTembrikOptions(c.args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.mode, c.mode);
        EXPECT_EQ(parsed.options.port, c.port);
        EXPECT_EQ(parsed.options.hexPath, c.hexPath);
        EXPECT_EQ(parsed.options.ident, c.ident);
    }
}

TEST(TembrikOptions, Refused) {
    // SHORT has 5 characters and NINECHARS 9, while the accepted idents have 8. The literal with
    // \xA4 is split because the hex escape would otherwise take in the letters B to F as further
    // digits.
    const std::vector<std::vector<std::string>> cases = {
        {"--flash", "a.hex"},
        {"--port", "/tmp/p"},
        {"--port", "/tmp/p", "--flash"},
        {"--port", "", "--flash", "a.hex"},
        {"--port", "p", "--flash", "a.hex", "b.hex"},
        {"a.hex", "b.hex"},
        {"--ident", "SHORT"},
        {"--ident", "NINECHARS"},
        {"--ident", "ABCDEFG\x01"},
        {"--ident",
         "\xC3\xA4"
         "BCDEF"},
        {"--verbose"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        // Only the presence of an error is tested, so its wording can change without touching this
        // table.
        EXPECT_NE(ParseTembrikOptions(args).error, "");
    }
}

TEST(TembrikOptions, HelpListsTheExitCodes) {
    const std::string usage = TembrikUsage();
    // The blanks around each code keep the match exact: "  1 " is not found within "  130 ".
    for (const char* line : {"  0 ", "  1 ", "  2 ", "  3 ", "  4 ", "  130 "}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

// The port and the interrupts in the words of the system the program was built for.
TEST(TembrikOptions, HelpNamesPortsAndInterruptsAsTheSystemDoes) {
    const std::string usage = TembrikUsage();
#ifdef _WIN32
    const std::vector<std::string> present = {
        "       tembrik --port NAME --flash FILE.hex [--ident WORD] [--trace FILE]\n",
        "through the serial port NAME without a window,\n",
        "  --port NAME   serial port, such as COM3\n",
        "  130  interrupted (Ctrl+C); 149 interrupted (Ctrl+Break)\n",
    };
    // 143 is the SIGTERM code, which belongs to the other branch's text.
    const std::vector<std::string> absent = {"/dev/", "PATH", "SIGINT", "SIGTERM", "143"};
#else
    const std::vector<std::string> present = {
        "       tembrik --port PATH --flash FILE.hex [--ident WORD] [--trace FILE]\n",
        "through the serial port PATH without a window,\n",
        "  --port PATH   serial port (a name without a slash means /dev/NAME)\n",
        "  130  interrupted (SIGINT); 143 terminated (SIGTERM)\n",
    };
    const std::vector<std::string> absent = {"COM", "Ctrl+"};
#endif
    ExpectHelpText(usage, present, absent);
}

}  // namespace
}  // namespace orv
