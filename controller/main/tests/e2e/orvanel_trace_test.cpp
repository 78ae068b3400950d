// orvanel's --trace target at start-up: a FIFO that no program reads is refused at once with its
// reason, instead of holding the start up until a reader comes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

TEST(OrvanelTrace, AFifoWithoutAReaderIsRefusedAtOnce) {
    TempFolder folder("orvanel-trace");
    ASSERT_TRUE(folder.Made());
    const std::string fifo = folder.File("trace.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess orvanel;
    ASSERT_TRUE(orvanel.Start({ORVANEL_PATH, "--trace", fifo}, true));
    EXPECT_EQ(orvanel.WaitExit(10s), 2);
    std::string line;
    EXPECT_TRUE(orvanel.WaitForLine("orvanel: ", 5s, &line));
    EXPECT_EQ(line, "orvanel: cannot write " + fifo + ": a FIFO that no program reads");
}

}  // namespace
}  // namespace orv
