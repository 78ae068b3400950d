// The stop of network opens: who is woken and when, and which thread's opens it stops.
#include "serial/network/network_open_cancel.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace orv {
namespace {

TEST(NetworkOpenCancel, WakesEachWatchOnceAndNoneThatEnded) {
    NetworkOpenCancel cancel;
    int watching = 0;
    int ended = 0;
    // The registration lasts as long as the returned Watch, so it has to be held in a variable.
    const NetworkOpenCancel::Watch kept = cancel.OnCancel([&] { ++watching; });
    std::optional<NetworkOpenCancel::Watch> gone;
    // The optional lets this watch be destroyed before the cancel, while its counter lives on to
    // show a stray call.
    gone.emplace(cancel.OnCancel([&] { ++ended; }));
    gone.reset();
    EXPECT_FALSE(cancel.Cancelled());

    cancel.Cancel();
    cancel.Cancel();
    EXPECT_TRUE(cancel.Cancelled());
    EXPECT_EQ(watching, 1);
    EXPECT_EQ(ended, 0);

    int late = 0;
    // The callback has run by the time OnCancel returns, so what it captures must be ready before
    // the call.
    const NetworkOpenCancel::Watch after = cancel.OnCancel([&] { ++late; });
    EXPECT_EQ(late, 1) << "a watch begun after the cancel is woken at once";
}

TEST(NetworkOpenCancel, StopsTheOpensOfTheThreadInItsScopeOnly) {
    NetworkOpenCancel outer;
    NetworkOpenCancel inner;
    EXPECT_EQ(ThreadNetworkOpenCancel(), nullptr);
    {
        const NetworkOpenCancelScope first(outer);
        {
            const NetworkOpenCancelScope second(inner);
            EXPECT_EQ(ThreadNetworkOpenCancel(), &inner);
        }
        // Leaving the inner scope brings back the outer cancel instead of clearing it.
        EXPECT_EQ(ThreadNetworkOpenCancel(), &outer);
        // Starts non-null, so a null afterwards can only come from the new thread's own lookup;
        // the join makes it readable here.
        NetworkOpenCancel* seen = &outer;
        std::thread([&seen] { seen = ThreadNetworkOpenCancel(); }).join();
        EXPECT_EQ(seen, nullptr) << "another thread's opens";
    }
    EXPECT_EQ(ThreadNetworkOpenCancel(), nullptr);
}

}  // namespace
}  // namespace orv
