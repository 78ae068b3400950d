// The real orvanel without a window interrupted while its network port opens: the open stops
// at once instead of waiting out its bound, and the run ends as any interrupted one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "simulators/common/testing/stalled_open.h"

namespace orv {
namespace {

class HeadlessInterruptedOpenTest : public testing::TestWithParam<StalledOpenCase> {};

TEST_P(HeadlessInterruptedOpenTest, AnInterruptStopsTheOpenAtOnce) {
    // Well inside the open's bound of 5 s: only a stopped open ends this soon.
    EXPECT_EQ(InterruptDuringOpen(
                  GetParam(),
                  [](const std::string& port) {
                      return std::vector<std::string>{ORVANEL_PATH, "--port", port, "info"};
                  },
                  "orvanel: interrupted", std::chrono::seconds(3)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Stalls, HeadlessInterruptedOpenTest, testing::ValuesIn(kStalledOpens),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace orv
