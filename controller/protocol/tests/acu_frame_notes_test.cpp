/*
 * Feeds hand-built frames to AcuFrameNotes in chunks and compares the text that Note returns for
 * each chunk. A chunk in which no frame ends yields an empty string, and two frames ending in one
 * chunk yield both names, joined by a comma. Half frames stay in the object between calls, so each
 * table case gets a new one.
 */
#include "controller/protocol/acu_frame_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// STX LEN payload SUM ETX, SUM = LEN + payload mod 256; written here, not with the codec.
Bytes Frame(const Bytes& payload) {
    Bytes frame = {0x02, static_cast<uint8_t>(payload.size())};
    // Payload {11, 0, 1} starts the sum at 3 and ends it at 15, giving 02 03 0B 00 01 0F 03.
    uint8_t sum = static_cast<uint8_t>(payload.size());
    for (const uint8_t byte : payload) {
        frame.push_back(byte);
        sum = static_cast<uint8_t>(sum + byte);
    }
    frame.push_back(sum);
    frame.push_back(0x03);
    return frame;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(AcuFrameNotes, NamesTheFramesThatEnd) {
    Bytes badSum = Frame({14, 4});
    // SUM sits just before ETX; flipping its bits turns 0x14 into 0xEB and leaves the framing
    // intact.
    badSum[badSum.size() - 2] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;  // one direction, in order
        // One entry per chunk, since the loop indexes both by i.
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases = {
        {"one frame", {Frame({14})}, {"STATUS"}},
        {"two in one chunk",
         {Join({Frame({1}), Frame({11, 0, 1})})},
         {"CONNECT, DATA_UPDATE_REGION"}},
        {"split", {{0x02, 0x01}, {0x0E}, {0x0F, 0x03}}, {"", "", "STATUS"}},
        {"bad sum", {badSum}, {"bad sum"}},
        {"unknown code", {Frame({200, 1})}, {"unknown code 200"}},
        {"noise before", {Join({{0x55, 0xAA}, Frame({14})})}, {"STATUS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcuFrameNotes notes;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(notes.Note(TrafficDirection::Read, c.chunks[i].data(), c.chunks[i].size()),
                      c.notes[i]);
        }
    }
}

TEST(AcuFrameNotes, DirectionsAreAssembledApartAndResetForgetsHalfFrames) {
    AcuFrameNotes notes;
    const Bytes status = Frame({14});
    // STX and LEN only; if the directions shared state, the Read bytes below would continue this
    // frame.
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), 2), "");
    EXPECT_EQ(notes.Note(TrafficDirection::Read, status.data(), status.size()), "STATUS");
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data() + 2, status.size() - 2),
              "STATUS");
    // Stops before SUM: without the Reset, the next STX would be taken as SUM, 0x02 against the
    // expected 0x0F.
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), 3), "");
    notes.Reset();
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), status.size()), "STATUS");
}

}  // namespace
}  // namespace orv
