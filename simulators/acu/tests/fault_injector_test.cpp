/*
 * Checks how an injector turns one encoded frame and a current time into timed pieces, and what a
 * receiver makes of them. Each test sets up its faults, calls Shape once per frame and either
 * inspects the pieces and the fate or joins the bytes and pushes them through a FrameAssembler.
 * The injector counts frames from call to call, so the order and number of Shape calls decide
 * which frame is hit.
 */
#include "simulators/acu/fault_injector.h"

#include <gtest/gtest.h>

#include "controller/protocol/acu_frame.h"

namespace orv::acusim {
namespace {

// Index 4 holds the checksum, the sum of the bytes between the leading 02 and itself: 02 + 01 + 04
// = 07. The corruption test relies on that position.
const std::vector<uint8_t> kConnectFrame = {0x02, 0x02, 0x01, 0x04, 0x07, 0x03};

// Drops the due times and keeps the order of the pieces; a frame that was not sent gives an empty
// result.
std::vector<uint8_t> Joined(const std::vector<TimedChunk>& chunks) {
    std::vector<uint8_t> bytes;
    for (const TimedChunk& chunk : chunks) {
        bytes.insert(bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
    }
    return bytes;
}

// How many frames of `count` come through, and how many of those pass the frame checks.
std::pair<int, int> SentAndAccepted(FaultInjector& faults, int count) {
    int sent = 0;
    int accepted = 0;
    // One assembler takes all frames, so a corrupted frame that upset the reading of the next one
    // would lower the accepted count.
    FrameAssembler assembler;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> bytes = Joined(faults.Shape(kConnectFrame, 0).pieces);
        sent += bytes.empty() ? 0 : 1;
        for (uint8_t byte : bytes) {
            accepted += assembler.Push(byte) ? 1 : 0;
        }
    }
    return {sent, accepted};
}

TEST(FaultInjector, WithoutFaultsTheFrameGoesOutWholeAndAtOnce) {
    FaultInjector faults({});
    const std::vector<TimedChunk> chunks = faults.Shape(kConnectFrame, 42).pieces;
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].dueMs, 42);
    EXPECT_EQ(chunks[0].bytes, kConnectFrame);
}

TEST(FaultInjector, DropsEveryNthFrame) {
    FaultInjector faults({.dropEvery = 3});
    std::vector<bool> sent;
    for (int i = 0; i < 9; ++i) {
        const ShapedFrame shaped = faults.Shape(kConnectFrame, 0);
        // Fate and pieces have to agree: a dropped frame has no pieces and any other has some.
        EXPECT_EQ(shaped.fate == FrameFate::Dropped, shaped.pieces.empty()) << i;
        sent.push_back(shaped.fate == FrameFate::Sent);
    }
    EXPECT_EQ(sent, (std::vector<bool>{true, true, false, true, true, false, true, true, false}));
}

TEST(FaultInjector, CorruptsTheChecksumOfEveryNthFrame) {
    FaultInjector faults({.corruptEvery = 2});
    const std::vector<uint8_t> first = Joined(faults.Shape(kConnectFrame, 0).pieces);
    const std::vector<uint8_t> second = Joined(faults.Shape(kConnectFrame, 0).pieces);
    EXPECT_EQ(first, kConnectFrame);
    std::vector<uint8_t> corrupted = kConnectFrame;
    corrupted[4] = 0x08;
    EXPECT_EQ(second, corrupted);

    // A new injector starts its count again: of ten frames, 2, 4, 6, 8 and 10 are corrupted, so
    // all ten go out and five are accepted.
    FaultInjector again({.corruptEvery = 2});
    EXPECT_EQ(SentAndAccepted(again, 10), (std::pair{10, 5}));
}

TEST(FaultInjector, DropAndCorruptCountTheSameFrames) {
    // Frame 6 is a multiple of both 2 and 3. Dropping wins, so it counts as neither sent nor
    // accepted.
    FaultInjector faults({.dropEvery = 2, .corruptEvery = 3});
    // Frames 2, 4, 6 are dropped; 3 is corrupted; 1 and 5 arrive intact.
    EXPECT_EQ(SentAndAccepted(faults, 6), (std::pair{3, 2}));
}

TEST(FaultInjector, SilentSendsNothing) {
    FaultInjector faults({.silent = true});
    const ShapedFrame shaped = faults.Shape(kConnectFrame, 0);
    EXPECT_EQ(shaped.fate, FrameFate::Silenced);
    EXPECT_TRUE(shaped.pieces.empty());
}

TEST(FaultInjector, DelayPostponesTheFrame) {
    FaultInjector faults({.delayMs = 300});
    EXPECT_EQ(faults.Shape(kConnectFrame, 1000).pieces.front().dueMs, 1300);
}

TEST(FaultInjector, SplitWritesSmallPiecesWithPauses) {
    FaultInjector faults({.split = true, .delayMs = 10});
    // The bytes need not form a valid frame, since this test compares them without an assembler.
    std::vector<uint8_t> frame(40, 0x55);
    const std::vector<TimedChunk> chunks = faults.Shape(frame, 0).pieces;
    ASSERT_GT(chunks.size(), 1u);
    EXPECT_EQ(Joined(chunks), frame);
    // The delay moves the first piece only from 0 to 10; each later one is timed from the piece
    // before it.
    EXPECT_EQ(chunks.front().dueMs, 10);
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_GE(chunks[i].bytes.size(), 1u);
        EXPECT_LE(chunks[i].bytes.size(), FaultInjector::kMaxPiece);
        if (i > 0) {
            EXPECT_EQ(chunks[i].dueMs, chunks[i - 1].dueMs + FaultInjector::kSplitPauseMs);
        }
    }
}

TEST(FaultInjector, NoiseBeforeFramesNeverHidesThem) {
    FaultInjector faults({.split = true, .noise = true});
    int extra = 0;
    FrameAssembler assembler;
    int accepted = 0;
    for (int i = 0; i < 200; ++i) {
        const std::vector<uint8_t> bytes = Joined(faults.Shape(kConnectFrame, 0).pieces);
        extra += static_cast<int>(bytes.size() - kConnectFrame.size());
        // The sizes are unsigned, so a result shorter than the frame would wrap to a huge number
        // and fail this limit as well.
        EXPECT_LE(bytes.size() - kConnectFrame.size(), FaultInjector::kMaxNoise);
        // Noise may only come before the frame: the last 6 bytes, the length of kConnectFrame,
        // must be the frame itself.
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()), kConnectFrame);
        for (uint8_t byte : bytes) {
            accepted += assembler.Push(byte) ? 1 : 0;
        }
    }
    // Noise averages at least one byte per frame over the run; the amount for a single frame has
    // only its upper limit checked.
    EXPECT_GE(extra, 200);
    EXPECT_EQ(accepted, 200);
}

}  // namespace
}  // namespace orv::acusim
