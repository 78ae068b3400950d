// The names of the updater's frames in a traffic log: the enter-bootloader request and answer
// in the application framing ("bad sum" when it fails its check), the connect burst, and the
// bootloader's commands, answers and identification ("bad CRC" when a frame fails its CRC).
#pragma once

#include <array>

#include "serial/frame_annotator.h"
#include "updater/protocol/boot_frame.h"
#include "updater/protocol/dle_frame.h"

namespace orv {

class BootFrameNotes : public FrameAnnotator {
  public:
    std::string Note(TrafficDirection direction, const uint8_t* bytes, size_t count) override;
    void Reset() override;

  private:
    struct Parsers {
        DleFrameParser application;
        BootFrameParser bootloader;
        std::array<uint8_t, 6> recent{};  // the last six bytes, for the connect burst
        bool inApplicationFrame = false;  // DLE STX came, DLE ETX not yet
        bool inBootloaderFrame = false;   // an STX outside application frames, its ETX not yet
    };
    // The name of the frame `byte` ends, or "".
    static std::string Name(bool written, Parsers& parsers, uint8_t byte);

    std::array<Parsers, 2> m_Parsers;  // written, read
};

}  // namespace orv
