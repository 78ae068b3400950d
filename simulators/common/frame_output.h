// What a device simulator writes on its line: whole frames or nothing, whatever the state of the
// pseudo-terminal. A frame may go out in timed pieces (a fault that splits frames, noise before
// it); its pieces belong to it.
//
// - A frame whose first byte the line will not take when it is due (the buffer is full: nobody
//   reads the other side) is dropped whole.
// - A frame that has begun is finished: when the line takes only part of it, the rest waits for
//   room (WaitsForRoom: poll the descriptor for POLLOUT) and goes out before anything else.
//   Frames due meanwhile wait behind it; while more than kMaxWaitingFrames wait, a new frame is
//   dropped whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace orv {

// One piece of a frame and the time it is due, in milliseconds of the simulator's clock.
struct TimedChunk {
    int64_t dueMs = 0;
    std::vector<uint8_t> bytes;
};

class FrameOutput {
  public:
    static constexpr size_t kMaxWaitingFrames = 256;

    // Queues one frame's pieces, in order; a piece is never due before one queued earlier. No
    // pieces (a dropped frame): nothing. Returns false when the frame was dropped because too
    // many wait.
    bool Add(std::vector<TimedChunk> pieces);

    struct Written {
        size_t frames = 0;    // frames finished
        size_t dropped = 0;   // frames dropped whole
        bool failed = false;  // the descriptor failed (not a full buffer)
    };
    // Writes what is due at `nowMs` to the non-blocking descriptor `fd`, under the rules above.
    Written WriteDue(int fd, int64_t nowMs);

    // A begun frame waits for room in the line (its next piece is due).
    bool WaitsForRoom(int64_t nowMs) const;
    // When the next piece is due, or nothing when nothing is queued.
    std::optional<int64_t> NextDueMs() const;
    bool Empty() const { return m_Frames.empty(); }
    size_t Dropped() const { return m_Dropped; }

  private:
    struct Frame {
        std::deque<TimedChunk> pieces;
        size_t offset = 0;  // bytes of the front piece already written
        bool begun = false;
    };

    std::deque<Frame> m_Frames;
    size_t m_Dropped = 0;
};

}  // namespace orv
