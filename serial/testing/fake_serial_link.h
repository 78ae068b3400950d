// A serial link for window tests of both programs: it records what is written and lets the test
// put the far end's bytes into the receive ring, refuse writes, fail opens and lose the link.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "serial/serial_link.h"

namespace orv::test {

class FakeSerialLink : public SerialLink {
  public:
    explicit FakeSerialLink(SerialCallbacks given) : callbacks(std::move(given)) {}

    PortOpenResult Open(const std::string& name, uint32_t baud, uint16_t tag) override {
        opened.push_back(name);
        queue.Reset();  // as SerialComm::Open
        lastBaud = baud;
        lastTag = tag;
        const PortOpenResult result = openResultOf ? openResultOf(name) : openResult;
        connected = result.Opened();
        return result;
    }
    void Close() override {
        connected = false;
        ++closeCount;
    }
    bool WriteFrame(const uint8_t* frame, size_t size) override {
        if (!connected || refuseWrites) {
            return false;
        }
        written.insert(written.end(), frame, frame + size);
        return true;
    }
    bool IsConnected() const override { return connected; }
    std::string PeerAddress() const override { return peerAddress; }
    ReceiveQueue& Queue() override {
        ++queueTaken;
        return queue;
    }

    // The far end sends `bytes`: into the ring, then the receive notification as the watcher
    // gives it (the window posts it to its own thread).
    void Receive(const std::vector<uint8_t>& bytes) {
        for (uint8_t byte : bytes) {
            queue.Push(byte);
        }
        callbacks.onReceive(lastTag);
    }
    // The device went away: the link is closed to writes and the lost-link notification follows,
    // as SerialComm gives them.
    void LoseLink() {
        connected = false;
        callbacks.onLinkLost();
    }

    SerialCallbacks callbacks;
    PortOpenResult openResult;  // what every Open gives
    // When set, it decides each Open in place of openResult, by the name opened.
    std::function<PortOpenResult(const std::string&)> openResultOf;
    bool connected = false;
    bool refuseWrites = false;  // the line takes no frame
    std::string peerAddress;    // a network port's server, as SerialLink::PeerAddress gives it
    std::vector<std::string> opened;
    uint32_t lastBaud = 0;
    uint16_t lastTag = 0;
    int closeCount = 0;
    std::vector<uint8_t> written;
    ReceiveQueue queue;
    int queueTaken = 0;  // calls of Queue(): one per drain of the ring
};

// A factory that makes a FakeSerialLink and keeps a pointer to it in `*made` (owned by the
// window).
inline SerialLinkFactory FakeSerialLinkFactory(FakeSerialLink** made) {
    return [made](SerialCallbacks callbacks) {
        auto link = std::make_unique<FakeSerialLink>(std::move(callbacks));
        *made = link.get();
        return link;
    };
}

}  // namespace orv::test
