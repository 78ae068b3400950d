// What both systems' socket files share (network_socket_*.cpp): the time left before a
// deadline, a blocking call bounded in time, and the connection to a host: its name looked up
// on a thread of its own (the system gives the lookup no bound), its addresses tried in order.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "serial/network/network_socket.h"

struct addrinfo;

namespace orv {

// Whole milliseconds until `deadline`, rounded up; 0 once it passed.
int MsUntil(std::chrono::steady_clock::time_point deadline);

// Runs `work` on a thread of its own and waits for its result until `deadline` or until
// `cancel` (null: none) is cancelled: the result, or nothing when the deadline or the cancel
// came first. A call that outlives the wait finishes on its own, and its result is destroyed on
// its thread.
template <typename Work>
auto CallWithin(Work work, std::chrono::steady_clock::time_point deadline,
                NetworkOpenCancel* cancel) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        std::optional<Result> result;
        bool cancelled = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)]() mutable {
        Result result = work();
        const std::lock_guard<std::mutex> guard(shared->lock);
        shared->result.emplace(std::move(result));
        shared->done.notify_all();
    }).detach();
    std::optional<NetworkOpenCancel::Watch> watch;
    if (cancel != nullptr) {
        watch.emplace(cancel->OnCancel([&shared] {
            const std::lock_guard<std::mutex> guard(shared->lock);
            shared->cancelled = true;
            shared->done.notify_all();
        }));
    }
    std::unique_lock<std::mutex> guard(shared->lock);
    if (!shared->done.wait_until(guard, deadline,
                                 [&] { return shared->result.has_value() || shared->cancelled; }) ||
        shared->cancelled) {
        return std::nullopt;
    }
    return std::move(shared->result);
}

// Why a name lookup failed, from getaddrinfo's `status` and the lookup thread's errno: nothing
// when it found the host.
using LookupVerdict = std::optional<SocketConnection> (*)(int status, int error);
// One connection attempt to one address before `deadline`, its wait ended by `wake` (Cancelled
// then): Connected with the socket, or why not.
using ConnectAttempt = SocketConnection (*)(const addrinfo& candidate,
                                            std::chrono::steady_clock::time_point deadline,
                                            WakeHandle wake);

// Looks the host up and tries its addresses in their order with `attempt`, until one connects
// or the time is up; all before `deadline`. A connection made gets its peer and connectMs
// here. The last attempt's outcome otherwise; Refused when there was no address; Cancelled,
// with no lookup started when it already was, once `cancel` is raised.
SocketConnection LookUpAndConnect(const NetworkAddress& address,
                                  std::chrono::steady_clock::time_point deadline,
                                  const OpenCancelWake& cancel, LookupVerdict verdict,
                                  ConnectAttempt attempt);

}  // namespace orv
