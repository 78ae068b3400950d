/*
 * Simulates a device being updated over a serial line, one byte at a time. As firmware it waits
 * for a request to enter the bootloader; as bootloader it answers connect bursts and CRC-checked
 * command frames. An address command sets the write position, program commands fill a flash image
 * in memory, one without data hands over the image, and a start command leads back to the
 * firmware. Settings choose the antenna variant and the faults to play, and all output goes
 * through the events object.
 */
#include "simulators/boot/boot_device.h"

#include <algorithm>
#include <cstdio>

#include "updater/protocol/crc16.h"

namespace orv::bootsim {
namespace {

// Connect bursts: five sync bytes and a closing byte.
constexpr uint8_t kAcuSync = 0x55;
constexpr uint8_t kAcuBurstEnd = 0xD5;
constexpr uint8_t kAntennaSync = 0x41;
constexpr uint8_t kAntennaBurstEnd = 0x81;
constexpr int kSyncCount = 5;
constexpr uint8_t kUnitAddress = 1;
constexpr uint8_t kStartAddress = 0;  // the antenna unit takes the start command at address 0
constexpr uint8_t kWrongAddress = 2;

constexpr uint8_t kCommandAddress = 0x21;
constexpr uint8_t kCommandProgram = 0x22;
constexpr uint8_t kCommandStart = 0x18;
constexpr uint8_t kPositive = 0x80;  // positive answer = command | 0x80

std::string Hex(const uint8_t* bytes, size_t count) {
    std::string out;
    // Room for a space, two digits and the terminating zero.
    char two[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(two, sizeof two, i ? " %02X" : "%02X", bytes[i]);
        out += two;
    }
    return out;
}

}  // namespace

BootDevice::BootDevice(const BootSettings& settings, BootEvents& events)
    : m_Settings(settings), m_Events(events) {}

void BootDevice::OnBytes(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        OnByte(bytes[i]);
    }
}

void BootDevice::OnByte(uint8_t byte) {
    if (!m_InBootloader) {
        if (m_ApplicationParser.Feed(byte) && m_ApplicationParser.WellFormed()) {
            OnApplicationFrame();
        }
        return;
    }
    // Bursts count only between frames, since frame data may contain the sync and closing values
    // too.
    if (!m_InsideFrame) {
        OnBurstByte(byte);
    }
    if (byte == kStx) {
        m_InsideFrame = true;
    }
    if (m_BootParser.Feed(byte)) {
        // Cleared when a frame completes, whatever its CRC, so that a burst can be recognised
        // again.
        m_InsideFrame = false;
        OnBootFrame();
    }
}

void BootDevice::OnApplicationFrame() {
    const uint8_t* payload = m_ApplicationParser.Payload();
    const size_t length = m_ApplicationParser.PayloadLength();
    const uint8_t unit = m_Settings.antenna ? 2 : 1;
    // The last byte names the unit, 2 for the antenna and 1 otherwise; a request for the other
    // unit leaves the firmware running.
    if (length != 4 || payload[0] != kEnterBootloaderHigh ||
        payload[1] != kEnterBootloaderRequestLow || payload[2] != kEnterBootloaderHigh ||
        payload[3] != unit) {
        m_Events.Log("firmware: ignored frame " + Hex(payload, length));
        return;
    }
    // The switch comes before the question of answering, so a device set to stay silent is in the
    // bootloader all the same. Clearing the burst count and parser keeps leftovers of an earlier
    // session out of this one.
    m_InBootloader = true;
    m_InsideFrame = false;
    m_BurstCount = 0;
    m_BootParser.Reset();
    if (!m_Settings.firmwareAnswers) {
        m_Events.Log("firmware: enter-bootloader request, not answered");
        return;
    }
    m_Events.Log("firmware: enter-bootloader request, answered");
    const uint8_t answer[] = {kEnterBootloaderHigh, kEnterBootloaderAnswerLow, 0x00};
    std::vector<uint8_t> frame(DleFrame::kMaxEncoded);
    // Encode fills the full-size buffer and returns the length used, to which the vector is then
    // cut.
    frame.resize(DleFrame::Encode(answer, sizeof answer, frame.data()));
    m_Events.Send(frame);
}

void BootDevice::OnBurstByte(uint8_t byte) {
    const uint8_t sync = m_Settings.antenna ? kAntennaSync : kAcuSync;
    if (byte == sync) {
        ++m_BurstCount;
        return;
    }
    // More than five sync bytes are fine, but any other byte restarts the count: 55 55 55 55 D5 is
    // one sync short and gets no reply.
    const bool burst = m_BurstCount >= kSyncCount &&
                       byte == (m_Settings.antenna ? kAntennaBurstEnd : kAcuBurstEnd);
    m_BurstCount = 0;
    if (!burst) {
        return;
    }
    const std::string word = m_Settings.wrongIdent ? "NOTTHIS!" : m_Settings.ident;
    m_Events.Log("bootloader: connect burst, identified as " + word);
    // The identification is the bare word between STX and ETX, without the CRC that command
    // answers carry.
    std::vector<uint8_t> message(word.size() + 2);
    message.front() = kStx;
    std::copy(word.begin(), word.end(), message.begin() + 1);
    message.back() = kEtx;
    m_Events.Send(message);
}

// A frame holds an address (antenna only), a command, its data and two CRC bytes. Frames with a
// bad CRC are dropped without an answer.
void BootDevice::OnBootFrame() {
    const uint8_t* data = m_BootParser.Data();
    const size_t count = m_BootParser.Count();
    if (!m_BootParser.CrcMatches()) {
        m_Events.Log("bootloader: frame with a bad CRC ignored: " + Hex(data, count));
        return;
    }
    size_t skip = 0;
    uint8_t address = 0;
    if (m_Settings.antenna) {
        if (count < 3) {
            return;
        }
        address = data[0];
        skip = 1;
    }
    // Command and CRC take three bytes after the address, so OnCommand can rely on body[0] being
    // there.
    if (count < skip + 3) {
        m_Events.Log("bootloader: empty frame ignored");
        return;
    }
    OnCommand(data + skip, count - skip - 2, address);
}

void BootDevice::OnCommand(const uint8_t* body, size_t count, uint8_t address) {
    const uint8_t command = body[0];
    const uint8_t expected = command == kCommandStart ? kStartAddress : kUnitAddress;
    if (m_Settings.antenna && address != expected) {
        m_Events.Log("bootloader: frame for address " + std::to_string(address) + " ignored");
        return;
    }
    switch (command) {
        case kCommandAddress:
            if (count != 5) {
                m_Events.Log("bootloader: malformed address command ignored");
                return;
            }
            // High byte first: 00 00 10 00 is address 4096.
            m_WriteAddress =
                static_cast<uint32_t>(body[1] << 24 | body[2] << 16 | body[3] << 8 | body[4]);
            // Every address command starts a new image and drops whatever was programmed before
            // it.
            m_Flash.clear();
            m_Blocks = 0;
            m_Events.Log("bootloader: address " + std::to_string(m_WriteAddress));
            Answer(address, command | kPositive);
            return;
        case kCommandProgram:
            if (count == 1) {
                m_Events.Log("bootloader: finish after " + std::to_string(m_Blocks) + " blocks, " +
                             std::to_string(m_Flash.size()) + " bytes");
                m_Events.Finished(m_Flash);
                Answer(address, command | kPositive);
                return;
            }
            // Counted before the fault checks, so blocks start at 1 and refused or unanswered ones
            // count too. Neither is stored nor moves the address: if block 3 is refused, its
            // repeat is block 4 and lands in the same place.
            ++m_Blocks;
            if (m_Blocks == m_Settings.silentAtBlock) {
                m_Events.Log("bootloader: block " + std::to_string(m_Blocks) + " not answered");
                return;
            }
            if (m_Blocks == m_Settings.nakAtBlock) {
                m_Events.Log("bootloader: block " + std::to_string(m_Blocks) + " refused");
                // A refusal is the command without the high bit: 0x22, where success would be
                // 0xA2.
                Answer(address, command);
                return;
            }
            // Comparing with the room left avoids a sum that could wrap, and the first test keeps
            // the subtraction from going below zero.
            if (m_WriteAddress > kFlashSize || count - 1 > kFlashSize - m_WriteAddress) {
                m_Events.Log("bootloader: block beyond the flash refused");
                Answer(address, command);
                return;
            }
            // Grows the image to the end of the block and fills any gap with zeros: 8 bytes at
            // address 16 in an empty image give 24 bytes, the first 16 of them zero.
            if (m_Flash.size() < m_WriteAddress + (count - 1)) {
                m_Flash.resize(m_WriteAddress + (count - 1));
            }
            std::copy(body + 1, body + count, m_Flash.begin() + m_WriteAddress);
            m_WriteAddress += static_cast<uint32_t>(count - 1);
            // Only the answer is damaged in the bad-CRC case; the block is already stored and the
            // address has moved on.
            Answer(address, command | kPositive, m_Blocks == m_Settings.badCrcAtBlock);
            return;
        case kCommandStart:
            m_Events.Log("bootloader: start application");
            Answer(address, command | kPositive);
            m_InBootloader = false;
            // The firmware parser starts afresh, since it saw none of the bytes received in the
            // bootloader.
            m_ApplicationParser.Reset();
            return;
        default:
            m_Events.Log("bootloader: unknown command " + Hex(body, 1) + " ignored");
            return;
    }
}

// The CRC covers the address, if there is one, and the code, and goes out high byte first. The
// body is at most four bytes: address, code and CRC.
void BootDevice::Answer(uint8_t address, uint8_t code, bool breakCrc) {
    uint8_t body[4];
    size_t length = 0;
    if (m_Settings.antenna) {
        body[length++] = m_Settings.wrongAddress ? kWrongAddress : address;
    }
    body[length++] = code;
    uint16_t crc = Crc16(body, length);
    if (breakCrc) {
        // Flips the lowest bit of both CRC bytes, for example 0x1234 to 0x1335, so the result
        // can't match by chance.
        crc ^= 0x0101;
        m_Events.Log("bootloader: answer with a broken CRC");
    }
    body[length++] = static_cast<uint8_t>(crc >> 8);
    body[length++] = static_cast<uint8_t>(crc & 0xFF);
    std::vector<uint8_t> frame(BootFrame::kMaxEncoded);
    frame.resize(BootFrame::Wrap(body, length, frame.data()));
    m_Events.Send(frame);
}

}  // namespace orv::bootsim
