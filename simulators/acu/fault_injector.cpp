/*
 * Decides whether an outgoing frame is sent and cuts those that are into timed chunks. Shape
 * counts the frame and settles silence and dropping; Pieces then applies corruption, delay, noise
 * and splitting. The random choices come from one seeded generator, so the same seed, settings and
 * frames give the same pieces again with the same standard library.
 */
#include "simulators/acu/fault_injector.h"

#include <algorithm>
#include <utility>

#include "controller/protocol/acu_frame.h"

namespace orv::acusim {

FaultInjector::FaultInjector(FaultSettings settings, uint32_t seed)
    : m_Settings(settings), m_Random(seed) {}

const char* FateNote(FrameFate fate) {
    switch (fate) {
        case FrameFate::Sent:
            break;
        case FrameFate::Dropped:
            return " dropped (--drop-every)";
        case FrameFate::Silenced:
            return " not sent (--silent)";
    }
    return "";
}

ShapedFrame FaultInjector::Shape(std::vector<uint8_t> frame, int64_t nowMs) {
    // Counted before any return, so unsent frames keep their place: with dropEvery 3 and
    // corruptEvery 6, the sixth frame is dropped and never reaches the corruption.
    ++m_Count;
    if (m_Settings.silent) {
        return {FrameFate::Silenced, {}};
    }
    if (Every(m_Settings.dropEvery, m_Count)) {
        return {FrameFate::Dropped, {}};
    }
    return {FrameFate::Sent, Pieces(std::move(frame), nowMs)};
}

std::vector<TimedChunk> FaultInjector::Pieces(std::vector<uint8_t> frame, int64_t nowMs) {
    if (frame.size() >= 4 && Every(m_Settings.corruptEvery, m_Count)) {
        // The byte wraps from 255 to 0, so the sum is wrong in every case.
        ++frame[frame.size() - 2];  // the SUM byte
    }
    const int64_t due = nowMs + m_Settings.delayMs;
    std::vector<TimedChunk> chunks;
    if (m_Settings.noise) {
        std::uniform_int_distribution<size_t> count(1, kMaxNoise);
        // Draws one of 255 values and moves those from kStx upward by one, so 254 becomes 255 and
        // kStx itself cannot occur. An STX in the noise could be taken for the start of a frame.
        std::uniform_int_distribution<int> value(0, 254);
        TimedChunk noise{due, {}};
        for (size_t n = count(m_Random); n > 0; --n) {
            const int v = value(m_Random);
            noise.bytes.push_back(static_cast<uint8_t>(v >= kStx ? v + 1 : v));  // skips STX
        }
        chunks.push_back(std::move(noise));
    }
    if (!m_Settings.split) {
        chunks.push_back({due, std::move(frame)});
        return chunks;
    }
    std::uniform_int_distribution<size_t> piece(1, kMaxPiece);
    int64_t at = due;
    // Seven bytes with draws of 3, 2 and 3 go out as 3, 2 and 2, at due, due + 5 and due + 10 ms;
    // the last draw is cut to what is left.
    for (size_t offset = 0; offset < frame.size(); at += kSplitPauseMs) {
        const size_t size = std::min(piece(m_Random), frame.size() - offset);
        chunks.push_back(
            {at, std::vector<uint8_t>(frame.begin() + static_cast<long>(offset),
                                      frame.begin() + static_cast<long>(offset + size))});
        offset += size;
    }
    return chunks;
}

}  // namespace orv::acusim
