// Turns each frame the simulator sends into the byte pieces that go on the line and when,
// applying the faults asked for on the command line.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "simulators/common/frame_output.h"

namespace orv::acusim {

struct FaultSettings {
    int dropEvery = 0;     // every Nth frame is not sent; 0 never
    int corruptEvery = 0;  // every Nth frame carries SUM + 1; 0 never
    bool split = false;    // pieces of 1..kMaxPiece bytes, kSplitPauseMs apart
    bool noise = false;    // 1..kMaxNoise random bytes before the frame, never STX
    int delayMs = 0;       // the first piece goes out this long after the frame was due
    bool silent = false;   // nothing is sent
};

// Whether a frame goes on the line, and why not.
enum class FrameFate : uint8_t {
    Sent,
    Dropped,   // the Nth frame of --drop-every
    Silenced,  // --silent
};

// What the faults make of one frame: the pieces that go on the line (none when it is not sent).
struct ShapedFrame {
    FrameFate fate = FrameFate::Sent;
    std::vector<TimedChunk> pieces;
};

// What --verbose adds to the line of a frame with this fate: "" for one sent.
const char* FateNote(FrameFate fate);

class FaultInjector {
  public:
    static constexpr size_t kMaxPiece = 3;
    static constexpr int64_t kSplitPauseMs = 5;
    static constexpr size_t kMaxNoise = 4;

    explicit FaultInjector(FaultSettings settings, uint32_t seed = 1);

    // The pieces of one encoded frame (STX .. ETX) due at `nowMs`, in order. Frames are counted
    // from 1 in the order they are given, dropped ones too.
    ShapedFrame Shape(std::vector<uint8_t> frame, int64_t nowMs);

  private:
    // The pieces of a frame that goes out: corrupted, split, after noise, late, as asked.
    std::vector<TimedChunk> Pieces(std::vector<uint8_t> frame, int64_t nowMs);
    static bool Every(int n, uint64_t count) {
        return n > 0 && count % static_cast<uint64_t>(n) == 0;
    }

    FaultSettings m_Settings;
    uint64_t m_Count = 0;
    std::mt19937 m_Random;
};

}  // namespace orv::acusim
