// A session's network open and the interrupt flag: an interrupt during the open stops it, one
// that came before keeps it from connecting at all.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <string>

#include "serial/headless/serial_session.h"
#include "serial/network/testing/loopback_server.h"

namespace orv {
namespace {

const char* const kStoppedText = "The connection was stopped before it was made.";

std::string PortName(const char* scheme, const LoopbackServer& server) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(server.Port());
}

TEST(InterruptedOpen, AnInterruptDuringTheSetUpStopsTheOpen) {
    LoopbackServer server;  // accepts, and never answers the set-up
    ASSERT_NE(server.Port(), 0);
    std::atomic<int> interrupt{0};
    SerialSession session;
    std::string error;
    auto opened = std::async(std::launch::async, [&] {
        return session.Open(PortName("rfc2217", server), error, &interrupt);
    });
    ASSERT_TRUE(server.Accept());
    ASSERT_FALSE(server.Receive(1).empty());  // the set-up, waiting for its answer
    interrupt.store(SIGINT);
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(error, kStoppedText);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_TRUE(server.Ended());
}

TEST(InterruptedOpen, AnInterruptBeforeTheOpenConnectsNowhere) {
    for (const char* scheme : {"rfc2217", "socket"}) {
        SCOPED_TRACE(scheme);
        LoopbackServer server;
        ASSERT_NE(server.Port(), 0);
        const std::atomic<int> interrupt{SIGTERM};
        SerialSession session;
        std::string error;
        EXPECT_FALSE(session.Open(PortName(scheme, server), error, &interrupt));
        EXPECT_EQ(error, kStoppedText);
        // A loopback connect is in the listener's queue by the time it returned.
        EXPECT_FALSE(server.Accept(0));
    }
}

}  // namespace
}  // namespace orv
