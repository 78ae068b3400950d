// A blocking call that must not hold its caller past a deadline (a name lookup, which the
// system gives no time bound).
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace orv {

// Runs `work` on a thread of its own and waits for its result until `deadline`: the result, or
// nothing when the deadline came first. A call that outlives the deadline finishes on its own,
// and its result is destroyed on its thread.
template <typename Work>
auto CallWithin(Work work, std::chrono::steady_clock::time_point deadline)
    -> std::optional<decltype(work())> {
    using Result = decltype(work());
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, work = std::move(work)]() mutable {
        Result result = work();
        const std::lock_guard<std::mutex> guard(shared->lock);
        shared->result.emplace(std::move(result));
        shared->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(shared->lock);
    if (!shared->done.wait_until(guard, deadline, [&] { return shared->result.has_value(); })) {
        return std::nullopt;
    }
    return std::move(shared->result);
}

}  // namespace orv
