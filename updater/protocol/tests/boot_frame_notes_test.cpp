/*
 * Hands whole frames, with their direction, to BootFrameNotes and compares the short text it
 * returns. The first test walks through both framings in the order of an update, with damaged
 * frames in between; the second checks that the two framings are not mixed up.
 */
#include "updater/protocol/boot_frame_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// Lines as a flash of the ACU puts them on the wire (recorded against boot-sim).
struct Case {
    TrafficDirection direction;
    Bytes bytes;
    const char* note;
};

TEST(BootFrameNotes, NamesEveryStepOfAFlash) {
    using D = TrafficDirection;
    // The damaged frames differ from a good one in the last check byte only: sum A2 for A1, CRC 44
    // 3C for 44 3B.
    const std::vector<Case> cases = {
        {D::Written,
         {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03},
         "enter bootloader"},
        {D::Read,
         {0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA1, 0x10, 0x03},
         "enter bootloader answer"},
        {D::Read, {0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA2, 0x10, 0x03}, "bad sum"},
        {D::Written, {0x55, 0x55, 0x55, 0x55, 0x55, 0xD5}, "connect burst"},
        {D::Written, {0x41, 0x41, 0x41, 0x41, 0x41, 0x81}, "connect burst"},
        {D::Read,
         {0x02, 0x54, 0x56, 0x52, 0x4F, 0x42, 0x4F, 0x4F, 0x54, 0x03},
         "identification TVROBOOT"},
        {D::Written, {0x02, 0x21, 0x00, 0x00, 0x00, 0x00, 0xB3, 0xE9, 0x03}, "address"},
        {D::Read, {0x02, 0xA1, 0x44, 0x3B, 0x03}, "address accepted"},
        {D::Read, {0x02, 0xA1, 0x44, 0x3C, 0x03}, "bad CRC"},
        {D::Written, {0x02, 0x22, 0xE5, 0xD0, 0x03}, "finish"},
        {D::Read, {0x02, 0xA2, 0x74, 0x58, 0x03}, "program accepted"},
        {D::Written, {0x02, 0x18, 0x72, 0xC9, 0x03}, "start"},
        {D::Read, {0x02, 0x98, 0xE3, 0x41, 0x03}, "start accepted"},
    };
    // One object takes all the lines in order, so a damaged frame must not spoil the note for the
    // next one.
    BootFrameNotes notes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(notes.Note(c.direction, c.bytes.data(), c.bytes.size()), c.note);
    }
}

TEST(BootFrameNotes, AnEtxInsideAnApplicationFrameEndsNoBootloaderFrame) {
    BootFrameNotes notes;
    // An application frame whose payload holds 02 and 03.
    const Bytes frame = {0x10, 0x02, 0x04, 0x02, 0x03, 0x09, 0x01, 0xED, 0x10, 0x03};
    // 04+02+03+09+01+ED = 0x100, so the frame is intact and the note must come from the
    // application framing.
    EXPECT_EQ(notes.Note(TrafficDirection::Read, frame.data(), frame.size()), "application answer");
}

}  // namespace
}  // namespace orv
