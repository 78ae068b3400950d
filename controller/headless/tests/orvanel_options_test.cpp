/*
 * Checks the text of OrvanelUsage: the exit codes it lists, and the wording for ports and
 * interrupts, which depends on the system the test is built for.
 */
#include "controller/headless/orvanel_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/testing/help_text_expectations.h"

namespace orv {
namespace {

TEST(OrvanelOptions, HelpListsTheExitCodes) {
    const std::string usage = OrvanelUsage();
    // The blanks on both sides keep a short code from matching inside a longer one: "  1 " is not
    // found in "  130 ".
    for (const char* line : {"  0 ", "  1 ", "  2 ", "  3 ", "  4 ", "  130 "}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

// The port and the interrupts in the words of the system the program was built for, as
// tembrik's --help gives them.
TEST(OrvanelOptions, HelpNamesPortsAndInterruptsAsTheSystemDoes) {
    const std::string usage = OrvanelUsage();
#ifdef _WIN32
    const std::vector<std::string> present = {
        "       orvanel --port NAME COMMAND [ARG] [--json] [--trace FILE]\n",
        "  --port NAME   serial port, such as COM3;\n"
        "                runs COMMAND there without a window\n",
        "  130  interrupted (Ctrl+C); 149 interrupted (Ctrl+Break)\n",
    };
    // Words that belong to the other system's help. Each branch lists them, so a text that mixes
    // both wordings fails even when its own lines are present.
    const std::vector<std::string> absent = {"/dev/", "PATH", "SIGINT", "SIGTERM", "143"};
#else
    const std::vector<std::string> present = {
        "       orvanel --port PATH COMMAND [ARG] [--json] [--trace FILE]\n",
        "  --port PATH   serial port (a name without a slash means /dev/NAME);\n"
        "                runs COMMAND there without a window\n",
        "  130  interrupted (SIGINT); 143 terminated (SIGTERM)\n",
    };
    const std::vector<std::string> absent = {"COM3", "Ctrl+"};
#endif
    ExpectHelpText(usage, present, absent);
}

}  // namespace
}  // namespace orv
