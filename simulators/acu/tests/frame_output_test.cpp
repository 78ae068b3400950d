// A simulator's output on a pseudo-terminal whose other side stops reading: whole frames or
// nothing, never a frame cut short.
#include "simulators/common/frame_output.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "controller/protocol/acu_frame.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// A frame of `size` payload bytes whose payload tells its number.
Bytes NumberedFrame(int number, size_t size) {
    Bytes payload(size, static_cast<uint8_t>(number));
    payload[0] = 14;
    return EncodeFrame(payload);
}

class FrameOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string slavePath;
        std::string error;
        m_Master = OpenPtyMaster(&slavePath, &error);
        ASSERT_GE(m_Master, 0) << error;
        m_Slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(m_Slave, 0);
        ASSERT_TRUE(MakeRaw(m_Slave));
    }
    void TearDown() override {
        close(m_Slave);
        close(m_Master);
    }

    // Reads what the other side has, while the output goes on writing as room appears.
    Bytes ReadAll(FrameOutput& output, int64_t nowMs) {
        Bytes all;
        for (int idle = 0; idle < 20;) {
            uint8_t buffer[4096];
            const ssize_t n = read(m_Slave, buffer, sizeof buffer);
            if (n > 0) {
                all.insert(all.end(), buffer, buffer + n);
                idle = 0;
            } else {
                pollfd ready{m_Slave, POLLIN, 0};
                poll(&ready, 1, 5);
                ++idle;
            }
            output.WriteDue(m_Master, nowMs);
        }
        return all;
    }

    // The frames in `bytes`, or the count of bytes that belong to no good frame.
    static size_t BadBytes(const Bytes& bytes, size_t* frames) {
        FrameAssembler assembler;
        size_t good = 0;
        *frames = 0;
        size_t since = 0;
        for (uint8_t b : bytes) {
            ++since;
            if (assembler.Push(b)) {
                good += since;
                since = 0;
                ++*frames;
            }
        }
        return bytes.size() - good;
    }

    int m_Master = -1;
    int m_Slave = -1;
};

TEST_F(FrameOutputTest, ALineNobodyReadsGetsWholeFramesOrNothing) {
    FrameOutput output;
    size_t written = 0;
    // Frames of many sizes until well past what the line buffers.
    for (int i = 0; i < 2000; ++i) {
        output.Add({{0, NumberedFrame(i, 1 + static_cast<size_t>(i * 37) % 250)}});
        const FrameOutput::Written w = output.WriteDue(m_Master, 0);
        written += w.frames;
        ASSERT_FALSE(w.failed);
    }
    EXPECT_GT(output.Dropped(), 0u) << "the line's buffer never filled";
    EXPECT_GT(written, 0u);

    const Bytes received = ReadAll(output, 0);
    size_t frames = 0;
    EXPECT_EQ(BadBytes(received, &frames), 0u) << "a frame was cut";
    EXPECT_TRUE(output.Empty());
    EXPECT_EQ(frames + output.Dropped(), 2000u);
}

TEST_F(FrameOutputTest, SplitFramesKeepTheirPiecesTogether) {
    FrameOutput output;
    // Fill the line first.
    const Bytes filler = NumberedFrame(1, 250);
    for (int i = 0; i < 200; ++i) {
        output.Add({{0, filler}});
    }
    output.WriteDue(m_Master, 0);
    // A frame in three timed pieces, due later.
    const Bytes frame = NumberedFrame(7, 100);
    output.Add({{10, Bytes(frame.begin(), frame.begin() + 3)},
                {15, Bytes(frame.begin() + 3, frame.begin() + 50)},
                {20, Bytes(frame.begin() + 50, frame.end())}});
    output.WriteDue(m_Master, 12);
    output.WriteDue(m_Master, 30);
    const Bytes received = ReadAll(output, 30);
    size_t frames = 0;
    EXPECT_EQ(BadBytes(received, &frames), 0u);
}

TEST_F(FrameOutputTest, TooManyWaitingFramesDropTheNewOnes) {
    FrameOutput output;
    for (size_t i = 0; i < FrameOutput::kMaxWaitingFrames; ++i) {
        EXPECT_TRUE(output.Add({{100, NumberedFrame(1, 10)}}));
    }
    EXPECT_FALSE(output.Add({{100, NumberedFrame(2, 10)}}));
    EXPECT_EQ(output.Dropped(), 1u);
    EXPECT_TRUE(output.Add({}));
}

}  // namespace
}  // namespace orv
