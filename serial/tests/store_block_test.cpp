#include "serial/store_block.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace orv {
namespace {

struct StoreCase {
    int stored;     // bytes in the ring before the block
    int blockSize;  // bytes of the block read from the port
    int expected;   // bytes in the ring after
    bool full;      // the block is dropped with the report
};

class StoreBlockTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreBlockTest, StoresWholeBlockOrDropsItWhole) {
    const StoreCase c = GetParam();
    ReceiveQueue ring;
    // Start part-way round the ring so that blocks also cross its end.
    for (int i = 0; i < 5000; ++i) {
        uint8_t byte = 0;
        ring.Push(0);
        ring.Pop(byte);
    }
    for (int i = 0; i < c.stored; ++i) {
        ring.Push(0xEE);
    }
    std::vector<uint8_t> block(static_cast<size_t>(c.blockSize));
    std::iota(block.begin(), block.end(), uint8_t{1});
    std::vector<std::string> reports;

    StoreBlock(ring, block.data(), c.blockSize,
               [&reports](const std::string& text) { reports.push_back(text); });

    EXPECT_EQ(ring.Count(), c.expected);
    EXPECT_EQ(reports,
              c.full ? std::vector<std::string>{"m_QueueRead FULL!"} : std::vector<std::string>{});
    uint8_t byte = 0;
    for (int i = 0; i < c.stored; ++i) {
        ring.Pop(byte);
    }
    for (int i = 0; i < ring.Count(); ++i) {
        ASSERT_TRUE(ring.Pop(byte));
        ASSERT_EQ(byte, block[static_cast<size_t>(i)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FreeSpaceRule, StoreBlockTest,
    ::testing::Values(StoreCase{8000, 192, 8000, true}, StoreCase{8000, 191, 8191, false},
                      StoreCase{0, 2048, 2048, false}, StoreCase{6144, 2048, 6144, true},
                      StoreCase{6143, 2048, 8191, false}, StoreCase{8191, 1, 8191, true},
                      StoreCase{8191, 0, 8191, false}));

// An overflow episode lasts until the consumer has emptied the ring: one report, every block
// of it dropped and counted, one gap for the consumer, and reception goes on after it.
TEST(StoreBlock, AnOverflowEpisodeIsReportedOnceAndLeavesOneGap) {
    ReceiveQueue ring;
    const std::vector<uint8_t> block(2000, 0x55);
    int reports = 0;
    const MessageReport count = [&reports](const std::string&) { ++reports; };
    for (int i = 0; i < 5; ++i) {
        StoreBlock(ring, block.data(), 2000, count);
    }
    EXPECT_EQ(ring.Count(), 8000);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ring.BytesLost(), 2000u);

    // Room again, but the episode goes on until the ring is empty: a block stored now would
    // splice the stream a second time.
    uint8_t byte = 0;
    for (int i = 0; i < 4000; ++i) {
        ring.Pop(byte);
    }
    for (int i = 0; i < 100; ++i) {
        StoreBlock(ring, block.data(), 2000, count);
    }
    EXPECT_EQ(ring.Count(), 4000);
    EXPECT_EQ(reports, 1) << "one report per episode, not per dropped block";
    EXPECT_EQ(ring.BytesLost(), 202000u);
    EXPECT_FALSE(ring.TakeGap());

    // The consumer empties the ring: the next block is stored behind a marked gap.
    while (ring.Pop(byte)) {
    }
    const std::vector<uint8_t> after = {0x02, 0x01, 0x01, 0x02, 0x03};
    StoreBlock(ring, after.data(), 5, count);
    EXPECT_EQ(ring.Count(), 5);
    EXPECT_TRUE(ring.TakeGap());
    EXPECT_FALSE(ring.TakeGap()) << "taken once";
    EXPECT_EQ(reports, 1);

    // A later overflow is a new episode.
    for (int i = 0; i < 5; ++i) {
        StoreBlock(ring, block.data(), 2000, count);
    }
    EXPECT_EQ(reports, 2);
}

TEST(StoreBlock, ResetEndsTheEpisodeAndTheCount) {
    ReceiveQueue ring;
    const std::vector<uint8_t> block(2048, 1);
    for (int i = 0; i < 5; ++i) {
        StoreBlock(ring, block.data(), 2048, {});
    }
    ASSERT_TRUE(ring.Overflowing());
    ring.Reset();
    EXPECT_FALSE(ring.Overflowing());
    EXPECT_EQ(ring.BytesLost(), 0u);
    EXPECT_FALSE(ring.TakeGap());
    StoreBlock(ring, block.data(), 2048, {});
    EXPECT_EQ(ring.Count(), 2048);
    EXPECT_FALSE(ring.TakeGap()) << "a new connection has no gap";
}

TEST(StoreBlock, WorksWithoutAReceiver) {
    ReceiveQueue ring;
    const std::vector<uint8_t> block(8192, 1);
    StoreBlock(ring, block.data(), 8192, {});
    EXPECT_EQ(ring.Count(), 0);
}

}  // namespace
}  // namespace orv
