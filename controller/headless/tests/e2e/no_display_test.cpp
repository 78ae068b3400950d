// orvanel's command line is read before the window system starts: --help and a usage error
// work without a display and say what they should.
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
    std::vector<std::string> args;
    std::string firstLine;  // what the output (standard error joined) begins with
    int exitCode;
};

TEST(OrvanelWithoutDisplay, HelpAndUsageErrorsNeedNoWindowSystem) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        unsetenv(name);
    }
    const std::vector<CommandLineCase> cases = {
        {{"--help"}, "Usage: orvanel", 0},
        {{"-h"}, "Usage: orvanel", 0},
        {{"--bogus"}, "orvanel: unknown option '--bogus' (see --help)", 2},
        {{"one.sif", "two.sif"}, "orvanel: more than one file given (see --help)", 2},
        {{"--trace"}, "orvanel: --trace needs a value (FILE) (see --help)", 2},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> argv = {ORVANEL_PATH};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess orvanel;
        ASSERT_TRUE(orvanel.Start(argv, true));
        std::string line;
        EXPECT_TRUE(orvanel.WaitForLine("", 10s, &line));
        EXPECT_EQ(line.substr(0, c.firstLine.size()), c.firstLine);
        EXPECT_EQ(orvanel.WaitExit(10s), c.exitCode);
    }
}

}  // namespace
}  // namespace orv
