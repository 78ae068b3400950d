// One step of the receive drain: a block read from the port goes into the ring whole, or is
// dropped whole when the ring lacks room for it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "serial/receive_queue.h"

namespace orv {

inline constexpr const char* kQueueFullText = "m_QueueRead FULL!";

using MessageReport = std::function<void(const std::string& text)>;

// Stores the n bytes of `block` in order when the ring's free space (8192 - count) exceeds n;
// otherwise drops them all. Producer side only.
//
// A dropped block begins an overflow episode, reported once with kQueueFullText. Until the
// consumer has emptied the ring every further block is dropped too (without a report), so that
// the episode leaves one gap in the stream, which the consumer learns of through
// ReceiveQueue::TakeGap when the first byte after it arrives. Every dropped byte is counted
// (ReceiveQueue::BytesLost).
void StoreBlock(ReceiveQueue& ring, const uint8_t* block, int n, const MessageReport& report);

}  // namespace orv
