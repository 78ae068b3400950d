// The real tembrik without a window interrupted while its network port opens: the open stops
// at once instead of waiting out its bound, and the run ends as any interrupted one, nothing
// sent to the unit.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "simulators/common/testing/stalled_open.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

class TembrikInterruptedOpenTest : public testing::TestWithParam<StalledOpenCase> {};

TEST_P(TembrikInterruptedOpenTest, AnInterruptStopsTheOpenAtOnce) {
    TempFolder folder("tembrik-interrupted-open");
    ASSERT_TRUE(folder.Made());
    const std::string hex = folder.File("small.hex");
    std::ofstream(hex, std::ios::binary)
        << testing_hex::ImageText(testing_hex::RandomImage(100, 1), 1, 0x0123);
    // Well inside the open's bound of 5 s: only a stopped open ends this soon.
    EXPECT_EQ(InterruptDuringOpen(
                  GetParam(),
                  [&](const std::string& port) {
                      return std::vector<std::string>{TEMBRIK_PATH, "--port", port, "--flash", hex};
                  },
                  "interrupted.", std::chrono::seconds(3)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Stalls, TembrikInterruptedOpenTest, testing::ValuesIn(kStalledOpens),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace orv
