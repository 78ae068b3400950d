// A network open that a test cancels from another thread once the open waits where the test
// wants it, for the tests of both builds and the native end-to-end ones.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "serial/network/network_line.h"
#include "serial/network/network_open_cancel.h"
#include "serial/tests/link/link_recorder.h"

namespace orv {

// Far longer than any wait of the tests: an open that ends did not wait for its bound.
inline constexpr int kLongBoundMs = 20000;

// Opens `address` on a thread of its own, runs `halted` (which says whether the open reached
// the wait it is to be cancelled in) on the calling thread, cancels and gives what came of the
// open, which must end at once after the cancel.
inline PortOpenResult OpenCancelledAfter(const NetworkAddress& address,
                                         const std::function<bool()>& halted) {
    NetworkOpenCancel cancel;
    std::promise<PortOpenResult> ended;
    std::future<PortOpenResult> result = ended.get_future();
    std::thread opener([&] {
        const NetworkOpenCancelScope scope(cancel);
        PortOpenResult opened;
        const std::unique_ptr<NetworkLine> line =
            NetworkLine::Open(address, 57600, kLongBoundMs, opened);
        ended.set_value(line ? PortOpenResult() : opened);
    });
    EXPECT_TRUE(halted()) << "the open never reached the wait";
    cancel.Cancel();
    EXPECT_EQ(result.wait_for(kLinkDeadline), std::future_status::ready)
        << "the open went on after the cancel";
    opener.join();
    return result.get();
}

}  // namespace orv
