// The names of the updater's frames in a traffic log: the enter-bootloader request and answer
// in the application framing ("bad sum" when it fails its check), the connect burst, and the
// bootloader's commands, answers and identification ("bad CRC" when a frame fails its CRC). A
// program block's fields are its number and flash address, counted from the address command
// before it; the identification's the word.
#pragma once

#include <array>
#include <optional>

#include "serial/frame_decoder.h"
#include "updater/protocol/boot_frame.h"
#include "updater/protocol/dle_frame.h"

namespace orv {

class BootFrameNotes : public FrameDecoder {
  public:
    void Decode(TrafficDirection direction, const uint8_t* bytes, size_t count,
                std::vector<DecodedFrame>& frames) override;
    void Reset() override;

  private:
    struct Parsers {
        DleFrameParser application;
        BootFrameParser bootloader;
        std::array<uint8_t, 6> recent{};  // the last six bytes, for the connect burst
        bool inApplicationFrame = false;  // DLE STX came, DLE ETX not yet
        bool inBootloaderFrame = false;   // an STX outside application frames, its ETX not yet
        uint32_t blockAddress = 0;        // flash address of the next program block
        unsigned blocks = 0;              // program blocks since the address command
    };
    // The frame `byte` ends, if any.
    static std::optional<DecodedFrame> Frame(bool written, Parsers& parsers, uint8_t byte);
    // The bootloader frame that just ended.
    static DecodedFrame BootloaderFrame(bool written, Parsers& parsers);

    std::array<Parsers, 2> m_Parsers;  // written, read
};

}  // namespace orv
