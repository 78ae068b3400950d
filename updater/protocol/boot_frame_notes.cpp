#include "updater/protocol/boot_frame_notes.h"

#include <algorithm>
#include <iterator>

#include "base/format.h"
#include "updater/protocol/boot_codes.h"
#include "updater/protocol/ident_word.h"

namespace orv {
namespace {

struct CodeName {
    uint8_t code;
    const char* written;
    const char* read;
    const char* exchange;  // the command the code belongs to
    uint8_t command;
};

// A bootloader answer that repeats the command's code refuses it.
constexpr CodeName kCodeNames[] = {
    {kCommandAddress, "address", "address refused", "address", kCommandAddress},
    {kCommandProgram, "program", "program refused", "program", kCommandProgram},
    {kCommandStart, "start", "start answer", "start", kCommandStart},
    {kAnswerAddressOk, "address accepted", "address accepted", "address", kCommandAddress},
    {kAnswerProgramOk, "program accepted", "program accepted", "program", kCommandProgram},
    {kAnswerStartOk, "start accepted", "start accepted", "start", kCommandStart},
};

constexpr const char* kEnterBootloader = "enter bootloader";
constexpr const char* kConnect = "connect";
constexpr size_t kAddressBytes = 4;

// Returns null for an unknown code; BootloaderName relies on that to detect a leading unit
// address.
const CodeName* FindCode(uint8_t code) {
    const auto found = std::find_if(std::begin(kCodeNames), std::end(kCodeNames),
                                    [code](const CodeName& name) { return name.code == code; });
    return found == std::end(kCodeNames) ? nullptr : found;
}

DecodedFrame ApplicationFrame(bool written, const DleFrameParser& parser) {
    if (!parser.WellFormed()) {
        return FailedFrame(FrameCheck::BadSum);
    }
    const uint8_t* payload = parser.Payload();
    if (parser.PayloadLength() >= 2 && payload[0] == kEnterBootloaderHigh) {
        if (payload[1] == kEnterBootloaderRequestLow) {
            return CheckedFrame(kEnterBootloader, kEnterBootloader);
        }
        if (payload[1] == kEnterBootloaderAnswerLow) {
            return CheckedFrame("enter bootloader answer", kEnterBootloader);
        }
    }
    return CheckedFrame(written ? "application frame" : "application answer");
}

}  // namespace

DecodedFrame BootFrameNotes::BootloaderFrame(bool written, Parsers& parsers) {
    const BootFrameParser& parser = parsers.bootloader;
    const uint8_t* data = parser.Data();
    const size_t count = parser.Count();
    if (!written && count == kIdentWordLength && !parser.Overflowed()) {
        const std::string word(data, data + count);
        return CheckedFrame("identification " + word, kConnect, -1, "word " + word);
    }
    if (!parser.CrcMatches() || count < 3) {
        return FailedFrame(FrameCheck::BadCrc);
    }
    // The antenna unit's frames begin with its address, never a code.
    const size_t body = count - 2;
    const CodeName* name = FindCode(data[0]);
    size_t at = 0;
    if (name == nullptr && body >= 2) {
        name = FindCode(data[1]);
        at = 1;
    }
    if (name == nullptr) {
        return CheckedFrame("unknown code");
    }
    DecodedFrame frame =
        CheckedFrame(written ? name->written : name->read, name->exchange, name->command);
    const size_t dataBytes = body - at - 1;
    if (written && name->code == kCommandAddress) {
        parsers.blockAddress = 0;
        for (size_t i = 0; i < kAddressBytes && i < dataBytes; ++i) {
            parsers.blockAddress = parsers.blockAddress << 8 | data[at + 1 + i];
        }
        parsers.blocks = 0;
        frame.fields = Format("flash address 0x%06X", parsers.blockAddress);
    } else if (written && name->code == kCommandProgram) {
        if (dataBytes == 0) {
            frame.name = "finish";
        } else {
            frame.name = "program block";
            frame.fields = Format("block %u at 0x%06X, %u bytes", ++parsers.blocks,
                                  parsers.blockAddress, static_cast<unsigned>(dataBytes));
            parsers.blockAddress += static_cast<uint32_t>(dataBytes);
        }
    }
    return frame;
}

namespace {

bool EndsBurst(const std::array<uint8_t, 6>& recent) {
    return std::equal(recent.begin(), recent.end(), std::begin(kAcuBurst)) ||
           std::equal(recent.begin(), recent.end(), std::begin(kAntennaBurst));
}

}  // namespace

void BootFrameNotes::Decode(TrafficDirection direction, const uint8_t* bytes, size_t count,
                            std::vector<DecodedFrame>& frames) {
    const bool written = direction == TrafficDirection::Written;
    Parsers& parsers = m_Parsers[written ? 0 : 1];
    for (size_t i = 0; i < count; ++i) {
        if (std::optional<DecodedFrame> frame = Frame(written, parsers, bytes[i])) {
            frames.push_back(std::move(*frame));
        }
    }
}

std::optional<DecodedFrame> BootFrameNotes::Frame(bool written, Parsers& parsers, uint8_t byte) {
    const uint8_t previous = parsers.recent.back();
    std::rotate(parsers.recent.begin(), parsers.recent.begin() + 1, parsers.recent.end());
    parsers.recent.back() = byte;
    const bool applicationEnded = parsers.application.Feed(byte);
    // An ETX ends a bootloader frame only after an STX of its own: not the DLE STX of an
    // application frame nor an STX inside one, whose payload may hold any byte.
    const bool bootloaderEnded = parsers.bootloader.Feed(byte) && parsers.inBootloaderFrame;
    if (byte == kStx && previous == kDle) {
        parsers.inApplicationFrame = true;
    } else if (byte == kStx) {
        parsers.inBootloaderFrame = !parsers.inApplicationFrame;
    } else if (byte == kEtx) {
        parsers.inApplicationFrame = parsers.inApplicationFrame && previous != kDle;
        parsers.inBootloaderFrame = false;
    }
    if (applicationEnded) {
        return ApplicationFrame(written, parsers.application);
    }
    if (bootloaderEnded) {
        return BootloaderFrame(written, parsers);
    }
    if (written && EndsBurst(parsers.recent)) {
        return CheckedFrame("connect burst", kConnect);
    }
    return std::nullopt;
}

void BootFrameNotes::Reset() {
    for (Parsers& parsers : m_Parsers) {
        parsers = Parsers{};
    }
}

}  // namespace orv
