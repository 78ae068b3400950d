// tembrik's command line is read before the window system starts: --help and a usage error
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

TEST(TembrikWithoutDisplay, HelpAndUsageErrorsNeedNoWindowSystem) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        unsetenv(name);
    }
    const std::vector<CommandLineCase> cases = {
        {{"--help"}, "Usage: tembrik", 0},
        {{"-h"}, "Usage: tembrik", 0},
        {{"--bogus"}, "tembrik: unknown option '--bogus' (see --help)", 2},
        {{"one.hex", "two.hex"}, "tembrik: more than one HEX file given (see --help)", 2},
        {{"--port", "/dev/null"}, "tembrik: --port needs --flash (see --help)", 2},
        {{"--trace"}, "tembrik: --trace needs a value (FILE) (see --help)", 2},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> argv = {TEMBRIK_PATH};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess tembrik;
        ASSERT_TRUE(tembrik.Start(argv, true));
        std::string line;
        EXPECT_TRUE(tembrik.WaitForLine("", 10s, &line));
        EXPECT_EQ(line.substr(0, c.firstLine.size()), c.firstLine);
        EXPECT_EQ(tembrik.WaitExit(10s), c.exitCode);
    }
}

}  // namespace
}  // namespace orv
