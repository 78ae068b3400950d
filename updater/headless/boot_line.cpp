/*
 * Joins a serial session's loop to an update sequence, which gets the queued bytes as one batch.
 */
#include "updater/headless/boot_line.h"

namespace orv {

void BootLine::RunUntil(BootSequence& sequence, const std::function<bool()>& done, int pollMs) {
    uint8_t bytes[ReceiveQueue::kSize];
    const auto drain = [&] {
        size_t count = 0;
        // Tests for room first, so no byte is popped without a slot.
        while (count < sizeof bytes && m_Session.Queue().Pop(bytes[count])) {
            ++count;
        }
        sequence.OnBytes(bytes, count);
    };
    m_Session.RunUntil(
        drain, [&](int id) { sequence.OnTimer(id); }, done, pollMs);
}

}  // namespace orv
