#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/frame_link.h"
#include "controller/protocol/request_builder.h"
#include "serial/receive_queue.h"
#include "serial/store_block.h"

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// What the dispatcher saw of one accepted frame.
struct Dispatched {
    uint8_t code;
    Bytes payload;
    bool operator==(const Dispatched&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Dispatched& d) {
    os << "code " << int(d.code) << " [";
    for (uint8_t b : d.payload) {
        os << ' ' << int(b);
    }
    return os << " ]";
}

Dispatched Record(const PayloadView& payload) {
    Bytes bytes;
    for (size_t i = 0; i < payload.length; ++i) {
        bytes.push_back(payload.At(i));
    }
    return {payload.Code(), bytes};
}

// A builder that writes the code alone, a writer that takes every frame.
uint8_t CodeOnly(uint8_t code, uint8_t* staging) {
    staging[0] = code;
    return 1;
}
bool TakeFrame(const uint8_t*, size_t) {
    return true;
}

// Every request sent, so that the frame layer's own tests see every accepted frame dispatched.
void AskEverything(FrameLink& link) {
    for (int code = 1; code <= kLastAcuCode; ++code) {
        link.SendCommand(static_cast<uint8_t>(code));
    }
}

// The receive side: a real ring and a FrameLink whose dispatcher records every accepted frame.
struct Receiver {
    // One receive notification: the bytes arrive in the ring, then OnReceive runs. Every code
    // has been asked for.
    void Deliver(const Bytes& bytes) {
        AskEverything(link);
        for (uint8_t b : bytes) {
            ASSERT_TRUE(ring.Push(b));
        }
        link.OnReceive(ring);
    }

    ReceiveQueue ring;
    std::vector<Dispatched> dispatched;
    std::function<void()> after_dispatch = [] {};
    FrameLink link{CodeOnly, TakeFrame, [this](const PayloadView& payload) {
                       dispatched.push_back(Record(payload));
                       after_dispatch();
                   }};
};

// The send side: a FrameLink wired to the real request builder and a recording writer.
struct Sender {
    std::unique_ptr<ControllerData> data = std::make_unique<ControllerData>();
    AdminListSelection admin;
    Bytes written;
    FrameLink link{[this](uint8_t code, uint8_t* staging) {
                       return BuildRequest(code, *data, admin, staging);
                   },
                   [this](const uint8_t* frame, size_t size) {
                       written.insert(written.end(), frame, frame + size);
                       return true;
                   },
                   [](const PayloadView&) {}};
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

Bytes LongestPayload() {
    Bytes payload(255);
    for (size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<uint8_t>(i + 1);
    }
    payload[0] = STATUS;
    return payload;
}

TEST(FrameLinkReceive, EdgeCases) {
    const Bytes kCode1 = {0x02, 0x01, 0x01, 0x02, 0x03};
    const Bytes kCode14With5 = {0x02, 0x02, 0x0E, 0x05, 0x15, 0x03};
    // A frame with a bad SUM whose payload holds a whole valid frame.
    const Bytes kDroppedWithInnerFrame = {0x02, 0x05, 0x02, 0x01, 0x01, 0x02, 0x03, 0x00, 0x03};
    const Bytes kLongest = LongestPayload();

    struct Case {
        std::string name;
        std::vector<Bytes> deliveries;  // one OnReceive each
        std::vector<Dispatched> expected;
    };
    const std::vector<Case> kCases = {
        {"code 1 accepted", {kCode1}, {{1, {1}}}},
        {"LEN 0 accepted, code reads 0", {{0x02, 0x00, 0x00, 0x03}}, {{0, {}}}},
        {"wrong SUM dropped", {{0x02, 0x01, 0x01, 0x03, 0x03}}, {}},
        {"wrong ETX dropped", {{0x02, 0x01, 0x01, 0x02, 0x04}}, {}},
        {"leading noise skipped", {Concat({{0xFF, 0x00}, kCode1})}, {{1, {1}}}},
        {"split over two deliveries", {{0x02, 0x01}, {0x01, 0x02, 0x03}}, {{1, {1}}}},
        {"split inside the payload", {{0x02, 0x02, 0x0E}, {0x05, 0x15}, {0x03}}, {{14, {14, 5}}}},
        {"two frames back to back, in order",
         {Concat({kCode1, kCode14With5})},
         {{1, {1}}, {14, {14, 5}}}},
        {"LEN 255 gives a 259-byte frame", {EncodeFrame(kLongest)}, {{STATUS, kLongest}}},
        {"a 0x02 inside a dropped frame is not looked at again",
         {Concat({kDroppedWithInnerFrame, kCode1})},
         {{1, {1}}}},
        {"scanning goes on after a dropped frame",
         {{0x02, 0x01, 0x01, 0x03, 0x03}, kCode14With5},
         {{14, {14, 5}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto receiver = std::make_unique<Receiver>();
        for (const Bytes& delivery : c.deliveries) {
            receiver->Deliver(delivery);
        }
        EXPECT_EQ(receiver->dispatched, c.expected);
        EXPECT_EQ(receiver->ring.Count(), 0);
    }
}

TEST(FrameLinkReceive, ShortFrameAfterLongerOneReadsZeroBeyondItsLength) {
    std::vector<Bytes>
        windows;  // payload positions 0..7 of each frame as the dispatcher reads them
    ReceiveQueue ring;
    FrameLink link(CodeOnly, TakeFrame, [&](const PayloadView& p) {
        Bytes window;
        for (size_t i = 0; i < 8; ++i) {
            window.push_back(p.At(i));
        }
        windows.push_back(window);
    });
    for (const Bytes& frame : {Bytes{0x02, 0x04, 0x1A, 0x2D, 0x04, 0xE2, 0x31, 0x03},  // 4 bytes
                               Bytes{0x02, 0x01, 0x1A, 0x1B, 0x03}}) {  // MOVE_AZ, code only
        link.SendCommand(MOVE_AZ);
        for (uint8_t b : frame) {
            ring.Push(b);
        }
        link.OnReceive(ring);
    }
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0], (Bytes{0x1A, 0x2D, 0x04, 0xE2, 0, 0, 0, 0}));
    EXPECT_EQ(windows[1], (Bytes{0x1A, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FrameLinkReceive, TakesOnlyTheBytesPresentWhenItStarts) {
    Receiver receiver;
    // While the first frame is dispatched, the next one arrives, as the watcher thread may
    // deliver bytes while the handler runs.
    receiver.after_dispatch = [&receiver] {
        if (receiver.dispatched.size() == 1) {
            for (uint8_t b : Bytes{0x02, 0x01, 0x0E, 0x0F, 0x03}) {
                receiver.ring.Push(b);
            }
        }
    };
    receiver.Deliver({0x02, 0x01, 0x01, 0x02, 0x03});
    EXPECT_EQ(receiver.dispatched, (std::vector<Dispatched>{{1, {1}}}));
    EXPECT_EQ(receiver.ring.Count(), 5);

    AskEverything(receiver.link);
    receiver.link.OnReceive(receiver.ring);  // the next notification
    EXPECT_EQ(receiver.dispatched, (std::vector<Dispatched>{{1, {1}}, {14, {14}}}));
    EXPECT_EQ(receiver.ring.Count(), 0);
}

// The ring overflowed in the middle of a frame: its rest was lost. The frame layer drops the half
// frame and starts again at the next STX, instead of completing the half frame with the bytes
// after the gap (which would swallow the first whole frame after it).
TEST(FrameLinkReceive, AfterAGapInTheStreamAssemblyStartsAtTheNextStx) {
    Receiver receiver;
    const Bytes status = EncodeFrame(Bytes(25, STATUS));
    // The ring fills up, ending with the first 10 bytes of a frame; the next block, with the
    // rest of it, finds no room and is lost.
    Bytes before(8000 - 10, 0xFF);
    before.insert(before.end(), status.begin(), status.begin() + 10);
    StoreBlock(receiver.ring, before.data(), static_cast<int>(before.size()), {});
    const Bytes rest(2000, 0x00);
    StoreBlock(receiver.ring, rest.data(), static_cast<int>(rest.size()), {});
    ASSERT_EQ(receiver.ring.BytesLost(), 2000u);
    receiver.Deliver({});  // the consumer empties the ring, holding half a frame
    ASSERT_TRUE(receiver.dispatched.empty());

    const Bytes after = Concat({{0x02, 0x01, 0x01, 0x02, 0x03}, status});
    StoreBlock(receiver.ring, after.data(), static_cast<int>(after.size()), {});
    receiver.Deliver({});
    ASSERT_EQ(receiver.dispatched.size(), 2u) << "the first frames after the gap were lost";
    EXPECT_EQ(receiver.dispatched[0], (Dispatched{CONNECT, {CONNECT}}));
    EXPECT_EQ(receiver.dispatched[1].code, STATUS);
}

TEST(FrameLinkReceive, EmptyRingDispatchesNothing) {
    Receiver receiver;
    receiver.Deliver({});
    EXPECT_TRUE(receiver.dispatched.empty());
}

TEST(FrameLinkSend, FramesTheBuiltPayload) {
    Sender sender;
    sender.data->move_targets.azimuth = -12.5;
    sender.link.SendCommand(MOVE_AZ);
    EXPECT_EQ(sender.written, (Bytes{0x02, 0x04, 0x1A, 0x2D, 0x04, 0xE2, 0x31, 0x03}));

    sender.written.clear();
    sender.link.SendCommand(CONNECT);
    EXPECT_EQ(sender.written, (Bytes{0x02, 0x01, 0x01, 0x02, 0x03}));
}

TEST(FrameLinkSend, UnknownCodeSendsAnEmptyFrame) {
    Sender sender;
    for (int code : {0, 5, 6, 22, 23, 31, 32, 43, 255}) {
        sender.written.clear();
        sender.link.SendCommand(static_cast<uint8_t>(code));
        EXPECT_EQ(sender.written, (Bytes{0x02, 0x00, 0x00, 0x03})) << "code " << code;
    }
}

TEST(FrameLinkSend, EverySentFrameIsAcceptedByTheReceiver) {
    Sender sender;
    sender.data->Region(0, 0).satellite_count = 20;  // the longest region block
    for (int code = 1; code <= kLastAcuCode; ++code) {
        Receiver receiver;
        sender.written.clear();
        sender.link.SendCommand(static_cast<uint8_t>(code));
        receiver.Deliver(sender.written);
        ASSERT_EQ(receiver.dispatched.size(), 1u) << "code " << code;
        EXPECT_EQ(receiver.dispatched[0].payload.size() + 4, sender.written.size())
            << "code " << code;
    }
}

}  // namespace
}  // namespace orv
