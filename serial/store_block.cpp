/*
 * Admits each block whole or not at all, settling a running overflow before it looks at the room
 * left.
 */
#include "serial/store_block.h"

namespace orv {

void StoreBlock(ReceiveQueue& ring, const uint8_t* block, int n, const MessageReport& report) {
    if (n <= 0) {
        return;
    }
    if (ring.Overflowing()) {
        if (ring.Count() != 0) {
            ring.CountLost(n);
            return;
        }
        ring.EndOverflow();
    }
    // An exact fit is dropped too: with 100 bytes free, 99 go in and 100 do not.
    if (ring.Free() <= n) {
        ring.BeginOverflow();
        ring.CountLost(n);
        if (report) {
            report(kQueueFullText);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        ring.Push(block[i]);
    }
}

}  // namespace orv
