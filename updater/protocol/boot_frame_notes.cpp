/*
 * Names the frames in a stream of bytes, separately for what was written and what was read. Each
 * byte goes to an application parser and a bootloader parser at once, since the log does not say
 * which framing is in use. Two flags per direction then decide whether an ETX really closes a
 * bootloader frame. The parsers keep their state between calls, so a frame split over several
 * chunks is named in the chunk that holds its last byte.
 */
#include "updater/protocol/boot_frame_notes.h"

#include <algorithm>
#include <iterator>

#include "updater/protocol/boot_codes.h"
#include "updater/protocol/ident_word.h"

namespace orv {
namespace {

struct CodeName {
    uint8_t code;
    const char* written;
    const char* read;
};

// A bootloader answer that repeats the command's code refuses it.
constexpr CodeName kCodeNames[] = {
    {kCommandAddress, "address", "address refused"},
    {kCommandProgram, "program", "program refused"},
    {kCommandStart, "start", "start answer"},
    {kAnswerAddressOk, "address accepted", "address accepted"},
    {kAnswerProgramOk, "program accepted", "program accepted"},
    {kAnswerStartOk, "start accepted", "start accepted"},
};

// Returns null for an unknown code; BootloaderName relies on that to detect a leading unit
// address.
const CodeName* FindCode(uint8_t code) {
    const auto found = std::find_if(std::begin(kCodeNames), std::end(kCodeNames),
                                    [code](const CodeName& name) { return name.code == code; });
    return found == std::end(kCodeNames) ? nullptr : found;
}

std::string ApplicationName(bool written, const DleFrameParser& parser) {
    if (!parser.WellFormed()) {
        return "bad sum";
    }
    const uint8_t* payload = parser.Payload();
    if (parser.PayloadLength() >= 2 && payload[0] == kEnterBootloaderHigh) {
        if (payload[1] == kEnterBootloaderRequestLow) {
            return "enter bootloader";
        }
        if (payload[1] == kEnterBootloaderAnswerLow) {
            return "enter bootloader answer";
        }
    }
    return written ? "application frame" : "application answer";
}

std::string BootloaderName(bool written, const BootFrameParser& parser) {
    const uint8_t* data = parser.Data();
    const size_t count = parser.Count();
    // The identification is compared without a CRC, so it is recognised by its length alone and
    // before the CRC test, which would call it bad.
    if (!written && count == kIdentWordLength && !parser.Overflowed()) {
        return "identification " + std::string(data, data + count);
    }
    if (!parser.CrcMatches() || count < 3) {
        return "bad CRC";
    }
    // The antenna unit's frames begin with its address, never a code.
    const size_t body = count - 2;
    const CodeName* name = FindCode(data[0]);
    size_t at = 0;
    // The second byte is tried only if it belongs to the body; with a body of one byte it would be
    // half of the CRC.
    if (name == nullptr && body >= 2) {
        name = FindCode(data[1]);
        at = 1;
    }
    if (name == nullptr) {
        return "unknown code";
    }
    if (written && name->code == kCommandProgram) {
        // A finish is the program code with no data. For the antenna unit the body 01 22 gives at
        // = 1 and 2 - 1 = 1, a finish; with 64 data bytes it is 66 - 1 = 65, a block.
        return body - at == 1 ? "finish" : "program block";
    }
    return written ? name->written : name->read;
}

bool EndsBurst(const std::array<uint8_t, 6>& recent) {
    return std::equal(recent.begin(), recent.end(), std::begin(kAcuBurst)) ||
           std::equal(recent.begin(), recent.end(), std::begin(kAntennaBurst));
}

}  // namespace

// Joins the names of all frames that end within these bytes with ", "; the result is empty when
// none does.
std::string BootFrameNotes::Note(TrafficDirection direction, const uint8_t* bytes, size_t count) {
    const bool written = direction == TrafficDirection::Written;
    Parsers& parsers = m_Parsers[written ? 0 : 1];
    std::string note;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = Name(written, parsers, bytes[i]);
        if (!name.empty()) {
            note += (note.empty() ? "" : ", ") + name;
        }
    }
    return note;
}

std::string BootFrameNotes::Name(bool written, Parsers& parsers, uint8_t byte) {
    // Taken before the window shifts, because the tests below need the byte in front of this one
    // to tell DLE STX from a bare STX.
    const uint8_t previous = parsers.recent.back();
    std::rotate(parsers.recent.begin(), parsers.recent.begin() + 1, parsers.recent.end());
    parsers.recent.back() = byte;
    const bool applicationEnded = parsers.application.Feed(byte);
    // An ETX ends a bootloader frame only after an STX of its own: not the DLE STX of an
    // application frame nor an STX inside one, whose payload may hold any byte.
    const bool bootloaderEnded = parsers.bootloader.Feed(byte) && parsers.inBootloaderFrame;
    // The flags change only after bootloaderEnded was worked out, since the ETX that ends a frame
    // also clears inBootloaderFrame.
    if (byte == kStx && previous == kDle) {
        parsers.inApplicationFrame = true;
    } else if (byte == kStx) {
        parsers.inBootloaderFrame = !parsers.inApplicationFrame;
    } else if (byte == kEtx) {
        // Inside an application frame only DLE ETX closes it; a bare ETX there is payload and
        // leaves the flag set.
        parsers.inApplicationFrame = parsers.inApplicationFrame && previous != kDle;
        parsers.inBootloaderFrame = false;
    }
    if (applicationEnded) {
        return ApplicationName(written, parsers.application);
    }
    if (bootloaderEnded) {
        return BootloaderName(written, parsers.bootloader);
    }
    // The burst has no STX or ETX, so it is found by comparing the last six bytes.
    if (written && EndsBurst(parsers.recent)) {
        return "connect burst";
    }
    return {};
}

void BootFrameNotes::Reset() {
    for (Parsers& parsers : m_Parsers) {
        parsers = Parsers{};
    }
}

}  // namespace orv
