// The real orvanel without a window interrupted while its network port opens: the open stops
// at once instead of waiting out its bound, and the run ends as any interrupted one.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/stalled_open.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

class HeadlessInterruptedOpenTest : public testing::TestWithParam<StalledOpenCase> {};

TEST_P(HeadlessInterruptedOpenTest, AnInterruptStopsTheOpenAtOnce) {
    StalledOpenServer server(GetParam());
    ASSERT_TRUE(server.Start());
    ChildProcess orvanel;
    ASSERT_TRUE(orvanel.Start({ORVANEL_PATH, "--port", server.PortName(), "info"}, true));
    ASSERT_TRUE(server.OpenWaits(10s));
    orvanel.Signal(SIGINT);
    // Well inside the open's bound of 5 s: only a stopped open ends this soon.
    EXPECT_EQ(orvanel.WaitExit(3s), 128 + SIGINT);
    EXPECT_TRUE(server.OpenerGone(1s));
    EXPECT_TRUE(orvanel.WaitForLine("orvanel: interrupted", 1s));
}

std::string CaseName(const testing::TestParamInfo<StalledOpenCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Stalls, HeadlessInterruptedOpenTest, testing::ValuesIn(kStalledOpens),
                         CaseName);

}  // namespace
}  // namespace orv
