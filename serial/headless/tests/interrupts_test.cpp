#include "serial/headless/interrupts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

namespace orv {
namespace {

// Each signal that asks a run to stop is caught and its number kept (the numbers are the C
// runtime's: 2 and 15 everywhere, 21 for Ctrl+Break on Windows).
TEST(Interrupts, KeepTheNumberOfTheSignalThatCame) {
    const std::atomic<int>& interrupt = CatchInterrupts();
    EXPECT_EQ(interrupt.load(), 0);
    std::vector<std::pair<int, int>> cases = {{SIGINT, 2}, {SIGTERM, 15}};
#ifdef _WIN32
    cases.push_back({SIGBREAK, 21});
#endif
    for (const auto& [signalNumber, expected] : cases) {
        SCOPED_TRACE(expected);
        ASSERT_EQ(std::raise(signalNumber), 0);
        EXPECT_EQ(interrupt.load(), expected);
        CatchInterrupts();  // the C runtime may reset a handler once it has run
    }
}

}  // namespace
}  // namespace orv
