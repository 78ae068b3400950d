// Both programs read their command line before the window system starts: --help and a usage
// error work without a display and say what they should.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

struct CommandLineCase {
    std::vector<std::string> argv;  // the program first
    std::string firstLine;          // what the output (standard error joined) begins with
    int exitCode;
};

TEST(WithoutDisplay, HelpAndUsageErrorsNeedNoWindowSystem) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        unsetenv(name);
    }
    const std::vector<CommandLineCase> cases = {
        {{ORVANEL_PATH, "--help"}, "Usage: orvanel", 0},
        {{ORVANEL_PATH, "-h"}, "Usage: orvanel", 0},
        {{ORVANEL_PATH, "--bogus"}, "orvanel: unknown option '--bogus' (see --help)", 2},
        {{ORVANEL_PATH, "one.sif", "two.sif"}, "orvanel: more than one file given (see --help)", 2},
        {{ORVANEL_PATH, "--trace"}, "orvanel: --trace needs a value (FILE) (see --help)", 2},
        {{TEMBRIK_PATH, "--help"}, "Usage: tembrik", 0},
        {{TEMBRIK_PATH, "--bogus"}, "tembrik: unknown option '--bogus' (see --help)", 2},
        {{TEMBRIK_PATH, "one.hex", "two.hex"},
         "tembrik: more than one HEX file given (see --help)",
         2},
        {{TEMBRIK_PATH, "--port", "/dev/null"}, "tembrik: --port needs --flash (see --help)", 2},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.argv));
        ChildProcess program;
        ASSERT_TRUE(program.Start(c.argv, true));
        std::string line;
        EXPECT_TRUE(program.WaitForLine("", 10s, &line));
        EXPECT_EQ(line.substr(0, c.firstLine.size()), c.firstLine);
        EXPECT_EQ(program.WaitExit(10s), c.exitCode);
    }
}

}  // namespace
}  // namespace orv
