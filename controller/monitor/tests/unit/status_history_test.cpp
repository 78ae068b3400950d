// The monitor's history: ten minutes at most, a bounded count whatever the unit sends, and the
// losses of the link between answers.
#include "controller/monitor/status_history.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

StatusSample At(int64_t timeMs, uint32_t level = 0) {
    StatusSample sample;
    sample.timeMs = timeMs;
    sample.signalLevel = level;
    return sample;
}

TEST(StatusHistory, StartsEmptyAndWithoutLink) {
    StatusHistory history;
    EXPECT_TRUE(history.Samples().empty());
    EXPECT_TRUE(history.Losses().empty());
    EXPECT_FALSE(history.Linked());
}

TEST(StatusHistory, KeepsTheLastTenMinutesOfAnswers) {
    StatusHistory history;
    for (int second = 0; second <= 11 * 60; ++second) {  // a poll each second for 11 minutes
        history.Add(At(second * 1000LL, second));
    }
    // 60 .. 660 s: 601 answers, the oldest exactly ten minutes before the newest.
    ASSERT_EQ(history.Samples().size(), 601u);
    EXPECT_EQ(history.Samples().front().timeMs, 60'000);
    EXPECT_EQ(history.Samples().back().timeMs, 660'000);
    EXPECT_TRUE(history.Linked());
}

TEST(StatusHistory, AFloodingUnitFillsAFixedCountAtMost) {
    StatusHistory history;
    for (int i = 0; i < 10'000; ++i) {
        history.Add(At(1000 + i / 100, i));  // 100 answers a millisecond
    }
    EXPECT_EQ(history.Samples().size(), StatusHistory::kMaxSamples);
    EXPECT_EQ(history.Samples().back().signalLevel, 9999u);  // the newest are kept
}

TEST(StatusHistory, TimeNeverRunsBackwards) {
    StatusHistory history;
    history.Add(At(5000));
    history.Add(At(3000));
    EXPECT_EQ(history.Samples().back().timeMs, 5000);
    history.LinkLost(4000);
    EXPECT_EQ(history.Losses().back(), 5000);
}

TEST(StatusHistory, ALossIsRecordedOnceBetweenAnswers) {
    StatusHistory history;
    history.LinkLost(100);  // never linked: nothing to end
    EXPECT_TRUE(history.Losses().empty());
    history.Add(At(1000));
    history.LinkLost(2000);
    history.LinkLost(3000);  // the operator's disconnect after the loss: old news
    EXPECT_EQ(history.Losses(), (std::deque<int64_t>{2000}));
    EXPECT_FALSE(history.Linked());
    history.Add(At(4000));
    EXPECT_TRUE(history.Linked());
}

TEST(StatusHistory, OldLossesAreForgottenWithOldAnswers) {
    StatusHistory history;
    history.Add(At(0));
    history.LinkLost(1000);
    history.Add(At(2000));
    history.Add(At(2000 + StatusHistory::kSpanMs + 1));
    EXPECT_TRUE(history.Losses().empty());
    EXPECT_EQ(history.Samples().size(), 1u);
}

}  // namespace
}  // namespace orv::test
