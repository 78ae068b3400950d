// What an ending signal does to a program with a traffic recorder (POSIX signals; death tests).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "serial/traffic_recorder.h"

namespace orv {
namespace {

// Without a trace open, an ending signal ends the program at once (nothing to finish): the
// recorder's thread, asleep while there is nothing to write, is not needed for it.
TEST(TrafficRecorderDeathTest, AnEndingSignalWithoutATraceEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                TrafficRecorder recorder("prog", "1", nullptr);
                recorder.FinishTraceOnSignals();
                std::raise(signalNumber);
                std::exit(0);  // the signal was taken and the program went on
            },
            testing::KilledBySignal(signalNumber), "")
            << signalNumber;
    }
}

}  // namespace
}  // namespace orv
