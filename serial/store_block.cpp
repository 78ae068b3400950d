#include "serial/store_block.h"

namespace orv {

void StoreBlock(ReceiveQueue& ring, const uint8_t* block, int n, const MessageReport& report) {
    if (ring.Free() <= n) {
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
