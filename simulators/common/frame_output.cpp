/*
 * Queues whole frames for a descriptor and writes them in order as their times come. Add keeps the
 * due times from falling along the queue, so its front alone decides what WriteDue sends and what
 * NextDueMs reports. A frame is dropped only while none of its bytes have gone out; once begun it
 * stays at the front until the rest fits.
 */
#include "simulators/common/frame_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orv {

bool FrameOutput::Add(std::vector<TimedChunk> pieces) {
    if (pieces.empty()) {
        return true;
    }
    if (m_Frames.size() >= kMaxWaitingFrames) {
        ++m_Dropped;
        return false;
    }
    Frame frame;
    // With the last waiting piece due at 100, new pieces due at 80 and 130 become 100 and 130.
    int64_t earliest =
        m_Frames.empty() ? pieces.front().dueMs : m_Frames.back().pieces.back().dueMs;
    for (TimedChunk& piece : pieces) {
        // An empty piece could make write return 0, which WriteDue takes for a full line.
        if (piece.bytes.empty()) {
            continue;
        }
        piece.dueMs = std::max(piece.dueMs, earliest);
        earliest = piece.dueMs;
        frame.pieces.push_back(std::move(piece));
    }
    if (!frame.pieces.empty()) {
        m_Frames.push_back(std::move(frame));
    }
    return true;
}

FrameOutput::Written FrameOutput::WriteDue(int fd, int64_t nowMs) {
    Written result;
    while (!m_Frames.empty()) {
        Frame& frame = m_Frames.front();
        TimedChunk& piece = frame.pieces.front();
        if (piece.dueMs > nowMs) {
            break;
        }
        const ssize_t n =
            write(fd, piece.bytes.data() + frame.offset, piece.bytes.size() - frame.offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                result.failed = true;
                break;
            }
            if (frame.begun) {
                break;  // the rest of a begun frame waits for room
            }
            m_Frames.pop_front();  // not begun: dropped whole
            ++m_Dropped;
            ++result.dropped;
            continue;
        }
        frame.begun = true;
        frame.offset += static_cast<size_t>(n);
        if (frame.offset < piece.bytes.size()) {
            continue;  // try the rest at once; a full line answers EAGAIN
        }
        // The frame stays begun between its pieces, so a full line cannot drop the later ones.
        frame.pieces.pop_front();
        frame.offset = 0;
        if (frame.pieces.empty()) {
            m_Frames.pop_front();
            ++result.frames;
        }
    }
    return result;
}

bool FrameOutput::WaitsForRoom(int64_t nowMs) const {
    // A frame not yet begun needs no room: WriteDue drops it if the line is full.
    return !m_Frames.empty() && m_Frames.front().begun &&
           m_Frames.front().pieces.front().dueMs <= nowMs;
}

std::optional<int64_t> FrameOutput::NextDueMs() const {
    if (m_Frames.empty()) {
        return std::nullopt;
    }
    return m_Frames.front().pieces.front().dueMs;
}

}  // namespace orv
