// Coalesces the watcher's receive notifications on their way to the consumer's thread: at most
// one hand-off (a posted task) is outstanding at a time.
//
// The watcher notifies once per receive event, and a unit that writes in many small pieces makes
// one event per piece, far more often than the consumer drains the ring. Posted one by one, the
// hand-offs would pile up in the consumer's event queue without bound, and each of them would
// drain a ring refilled meanwhile, so that the event loop (its timers, its repaints) would wait
// for all of them in a row. Coalesced, the consumer's event loop runs between any two drains.
//
// No bytes are left unannounced: the consumer takes the notice before it counts the bytes in the
// ring, so a byte stored after that count raises a new notice, and a byte stored before it is
// drained by the hand-off under way.
#pragma once

#include <atomic>

namespace orv {

class ReceiveNotice {
  public:
    // Watcher: true when the consumer is to be told now (no hand-off outstanding); the hand-off
    // then is outstanding until Take.
    bool Raise() { return !m_Raised.exchange(true, std::memory_order_acq_rel); }
    // Consumer: the hand-off arrived. Call it before taking the ring's count. (An exchange, so
    // that it acquires what the watcher stored before its last Raise.)
    void Take() { m_Raised.exchange(false, std::memory_order_acq_rel); }

  private:
    std::atomic<bool> m_Raised{false};
};

}  // namespace orv
