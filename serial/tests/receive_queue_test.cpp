#include "serial/receive_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace orv {
namespace {

TEST(ReceiveQueue, HoldsAtMostCapacityBytes) {
    ReceiveQueue ring;
    for (int32_t i = 0; i < ReceiveQueue::kCapacity; ++i) {
        ASSERT_TRUE(ring.Push(static_cast<uint8_t>(i)));
    }
    EXPECT_EQ(ring.Count(), 8191);
    EXPECT_EQ(ring.Free(), 1);
    EXPECT_FALSE(ring.Push(0xAA));
    EXPECT_EQ(ring.Count(), 8191);

    uint8_t byte = 0;
    ASSERT_TRUE(ring.Pop(byte));
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(ring.Push(0xAA));
}

TEST(ReceiveQueue, KeepsOrderAcrossTheWrap) {
    ReceiveQueue ring;
    uint8_t byte = 0;
    // Three passes over the buffer in bursts that straddle the end of it.
    uint32_t written = 0;
    uint32_t read = 0;
    for (int burst = 0; burst < 30; ++burst) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_TRUE(ring.Push(static_cast<uint8_t>(written++ % 251)));
        }
        ASSERT_EQ(ring.Count(), 1000);
        while (ring.Pop(byte)) {
            ASSERT_EQ(byte, read++ % 251);
        }
    }
    EXPECT_EQ(read, 30000u);
    EXPECT_EQ(ring.Count(), 0);
}

TEST(ReceiveQueue, ResetEmptiesTheRing) {
    ReceiveQueue ring;
    for (int i = 0; i < 5000; ++i) {
        ring.Push(1);
    }
    ring.Reset();
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Free(), 8192);
    uint8_t byte = 0;
    EXPECT_FALSE(ring.Pop(byte));
}

// The same pseudo-random byte stream for producer and consumer, so a lost, doubled or swapped
// byte shows at once.
class ByteStream {
  public:
    uint8_t Next() {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<uint8_t>(m_State >> 24);
    }

  private:
    uint32_t m_State = 12345;
};

TEST(ReceiveQueue, MovesMillionsOfBytesBetweenTwoThreads) {
    constexpr uint32_t kBytes = 4'000'000;
    ReceiveQueue ring;
    std::thread producer([&ring] {
        ByteStream stream;
        for (uint32_t i = 0; i < kBytes; ++i) {
            const uint8_t byte = stream.Next();
            while (!ring.Push(byte)) {
                std::this_thread::yield();
            }
        }
    });

    ByteStream expected;
    uint32_t received = 0;
    uint32_t mismatches = 0;
    uint8_t byte = 0;
    while (received < kBytes) {
        if (!ring.Pop(byte)) {
            std::this_thread::yield();
            continue;
        }
        mismatches += byte != expected.Next() ? 1 : 0;
        ++received;
    }
    producer.join();
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(ring.Count(), 0);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The producer marks the gap before storing the bytes after it; a consumer that counts first
// and takes the mark second never reads such a byte without seeing the mark.
TEST(ReceiveQueue, AGapIsSeenBeforeTheBytesAfterIt) {
    ReceiveQueue ring;
    constexpr int kRounds = 20000;
    std::thread producer([&ring] {
        for (int round = 1; round <= kRounds; ++round) {
            while (ring.Count() != 0) {
                std::this_thread::yield();
            }
            ring.BeginOverflow();
            ring.EndOverflow();
            ring.Push(static_cast<uint8_t>(round));
        }
    });
    int gaps = 0;
    int bytes = 0;
    while (bytes < kRounds) {
        const int32_t n = ring.Count();
        const bool gap = ring.TakeGap();
        gaps += gap ? 1 : 0;
        for (int32_t i = 0; i < n; ++i) {
            uint8_t byte = 0;
            ASSERT_TRUE(ring.Pop(byte));
            ++bytes;
            ASSERT_EQ(gaps, bytes) << "byte " << bytes << " read before its gap was seen";
        }
    }
    producer.join();
}

}  // namespace
}  // namespace orv
