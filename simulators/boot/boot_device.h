// The emulated unit: its running firmware (answers the enter-bootloader request) and its
// bootloader (connect burst, identification, address, blocks, finish, start), with a flash
// memory and faults chosen by the settings. Pure: bytes in, whole frames out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "updater/protocol/boot_frame.h"
#include "updater/protocol/dle_frame.h"
#include "updater/protocol/ident_word.h"

namespace orv::bootsim {

struct BootSettings {
    bool antenna = false;                   // the antenna unit (unit address 1), else the ACU
    std::string ident = kDefaultIdentWord;  // identification word answered to the burst
    bool firmwareAnswers = true;            // answer the enter-bootloader request
    int nakAtBlock = 0;                     // negative answer to this program block (1-based)
    int badCrcAtBlock = 0;                  // answer this block with a broken CRC
    int silentAtBlock = 0;                  // no answer to this block
    bool wrongIdent = false;                // identify with another word
    bool wrongAddress = false;              // antenna unit: answer from address 2
};

class BootEvents {
  public:
    virtual ~BootEvents() = default;
    // One whole frame (or the identification message) for the line.
    virtual void Send(const std::vector<uint8_t>& bytes) = 0;
    // What the device did, for --verbose.
    virtual void Log(const std::string& line) = 0;
    // The finish command came: the flash memory as programmed, from address 0.
    virtual void Finished(const std::vector<uint8_t>& flash) = 0;
};

class BootDevice {
  public:
    static constexpr size_t kFlashSize = 1048576;

    BootDevice(const BootSettings& settings, BootEvents& events);

    void OnBytes(const uint8_t* bytes, size_t count);

    bool InBootloader() const { return m_InBootloader; }
    // Program blocks received since the last address command.
    int Blocks() const { return m_Blocks; }

  private:
    void OnByte(uint8_t byte);
    void OnApplicationFrame();
    void OnBurstByte(uint8_t byte);
    void OnBootFrame();
    void OnCommand(const uint8_t* body, size_t count, uint8_t address);
    void Answer(uint8_t address, uint8_t code, bool breakCrc = false);

    const BootSettings m_Settings;
    BootEvents& m_Events;
    DleFrameParser m_ApplicationParser;
    BootFrameParser m_BootParser;
    int m_BurstCount = 0;  // sync bytes seen in a row
    bool m_InBootloader = false;
    bool m_InsideFrame = false;    // between STX and ETX
    std::vector<uint8_t> m_Flash;  // grows as blocks arrive
    uint32_t m_WriteAddress = 0;
    int m_Blocks = 0;
};

}  // namespace orv::bootsim
