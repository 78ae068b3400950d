/*
 * Checks how AcuFrameNotes turns raw serial bytes into readable notes. Test frames are built from
 * bare payloads by a local encoder or parsed from log hex, then fed in either as chunks through
 * Note, which returns text, or through Decode, which appends DecodedFrame entries to a vector. One
 * AcuFrameNotes object keeps state between calls: a half-received frame per direction, and
 * satellite names picked up from earlier answers. Table cases therefore build a fresh object each,
 * while the last two tests reuse one on purpose and depend on the order of their calls.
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
    // LEN is a single byte, so a payload must stay within 255 bytes or the length wraps and the
    // frame no longer describes itself.
    Bytes frame = {0x02, static_cast<uint8_t>(payload.size())};
    // The sum starts at LEN, not at zero: payload {14} gives 1 + 14 = 15, the 0F in 02 01 0E 0F
    // 03.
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
    // SUM is the second byte from the end, just before ETX. Flipping all its bits is sure to
    // change it, here from 2 + 14 + 4 = 0x14 to 0xEB, while STX, LEN and ETX stay valid.
    badSum[badSum.size() - 2] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;  // one direction, in order
        // One expected note per chunk, at the same index, so this list must be as long as chunks;
        // an empty string means that the chunk completed no frame.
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

// Bytes of a traffic log line: "02 01 0E 0F 03".
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // Each step covers two digits and one separator, and the bound still admits a last pair with
    // no space after it. Where string literals are joined, the space at the seam must stay, or
    // every later pair is read shifted.
    for (size_t i = 0; i + 1 < hex.size(); i += 3) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<DecodedFrame> Decode(AcuFrameNotes& notes, TrafficDirection direction,
                                 const Bytes& bytes) {
    // A new vector per call, so the result holds this call's frames only, although notes carries
    // its state on.
    std::vector<DecodedFrame> frames;
    notes.Decode(direction, bytes.data(), bytes.size(), frames);
    return frames;
}

TEST(AcuFrameNotes, TheFieldsOfStatusSetupModeAndTargetChange) {
    using D = TrafficDirection;
    struct Case {
        const char* name;
        D direction;
        Bytes frame;
        const char* fields;
    };
    // STATUS: target 2, state 4, signal 05 3C = 1340, GPS link 1, longitude, latitude, receiver
    // voltage, 18 V, 22 kHz, AZ '+' 23 28 = +90.00, EL '-' 0B B8 = -30.00, skew '+' 00 C8 = +2.00.
    const Bytes status =
        Frame({14,   2, 4, 0x05, 0x3C, 1,    0x03, 0x64, 'E',  0x13, 0x93, 'N', 0x05,
               0x3C, 0, 0, '+',  0x23, 0x28, '-',  0x0B, 0xB8, '+',  0x00, 0xC8});
    // SETUP_MODE: state 6, AZ '-' 00 64 = -1.00, EL '+' 27 10 = +100.00, skew '-' 00 00 = 0.
    const Bytes setup = Frame({16, 6, '-', 0x00, 0x64, '+', 0x27, 0x10, '-', 0x00, 0x00});
    const std::vector<Case> cases = {
        {"status", D::Read, status,
         "state 4 Satellite Tracking, AZ 90.00 EL -30.00 skew 2.00, signal 1340"},
        {"setup mode", D::Read, setup,
         "state 6 Antenna Stop / Setup, AZ -1.00 EL 100.00 skew 0.00"},
        {"a state no lamp shows", D::Read, Frame({16, 9}), "state 9, AZ 0.00 EL 0.00 skew 0.00"},
        {"the request carries nothing", D::Written, Frame({14}), ""},
        {"target change before any download", D::Written, Frame({17, 3}), "satellite 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object, so no satellite name is known and the target change can show only its
        // number.
        AcuFrameNotes notes;
        const std::vector<DecodedFrame> frames = Decode(notes, c.direction, c.frame);
        // Stops the test before frames[0] would be read from an empty vector.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].fields, c.fields);
    }
}

TEST(AcuFrameNotes, TargetChangeNamesTheSatelliteASatelliteInfoAnswerListed) {
    AcuFrameNotes notes;
    // A recorded SATELLITE_INFO answer: index 1, number 2, "HOTBIRD   ".
    const std::vector<DecodedFrame> listed = Decode(
        notes, TrafficDirection::Read,
        FromHex("02 2B 04 01 02 48 4F 54 42 49 52 44 20 20 20 00 82 45 2B 1A 6B 6C 01 3E 31 35 "
                "6B 6C 01 3E 2B 1A 6B 6C 01 3E 31 35 6B 6C 01 3E 00 00 00 13 03"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].fields, "satellite 1 HOTBIRD");
    // Target 1 matches the index in the answer, not its satellite number 2, and the name appears
    // without its padding spaces.
    const std::vector<DecodedFrame> frames =
        Decode(notes, TrafficDirection::Written, Frame({17, 1}));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], CheckedFrame("TARGET_CHANGE", "TARGET_CHANGE", 17, "satellite 1 HOTBIRD"));
}

TEST(AcuFrameNotes, DirectionsAreAssembledApartAndResetForgetsHalfFrames) {
    AcuFrameNotes notes;
    const Bytes status = Frame({14});
    // Only STX and LEN are written; the complete frame read next must not disturb them, so the
    // remaining three bytes still finish the written frame.
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), 2), "");
    EXPECT_EQ(notes.Note(TrafficDirection::Read, status.data(), status.size()), "STATUS");
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data() + 2, status.size() - 2),
              "STATUS");
    // Leaves 02 01 0E pending. Without the reset, the 02 that opens the next frame would land
    // where SUM 0F is due.
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), 3), "");
    notes.Reset();
    EXPECT_EQ(notes.Note(TrafficDirection::Written, status.data(), status.size()), "STATUS");
}

}  // namespace
}  // namespace orv
