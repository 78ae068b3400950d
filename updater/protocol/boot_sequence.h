// The firmware update sequence: enter-bootloader request in the application framing, then the
// bootloader steps Connect, Address, Program (64-byte blocks), Finish and Start, each answered
// within 3000 ms, every step and error reported to the sink.
//
// How a window (or the headless runner) drives it, all on one thread:
//   - construct it with the image it programs from, the window's TimerHost, a FrameWriter over
//     the serial port and an UpdateSink over the status log and progress bar; it lives as long as
//     the window;
//   - "Program Update": Start(), which takes its own copy of the image's bytes and target, so that
//     a load during the run changes only what the next run sends;
//   - receive notification: drain the receive ring and pass the bytes to OnBytes() (also when no
//     update runs: the application framing parser is always active in receive mode 2);
//   - timer expiry: pass ids 85, 2386 and 2387 to OnTimer() (it returns false for other ids).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/timers.h"
#include "updater/hex/flash_image.h"
#include "updater/protocol/boot_frame.h"
#include "updater/protocol/dle_frame.h"
#include "updater/protocol/frame_writer.h"
#include "updater/protocol/ident_word.h"
#include "updater/protocol/update_sink.h"

namespace orv {

enum class BootStep : uint8_t { Connect = 0, Address = 1, Program = 2, Finish = 3, Start = 4 };

// Receive modes: which parser gets the received bytes.
enum class ReceiveMode : uint8_t { Bootloader = 1, Application = 2 };

// What a bootloader frame received at ETX turned out to be. The identification's two values are
// its yes and no; the faults are negative.
enum class AnswerCheck : int8_t {
    Identified = 1,        // step Connect: the first eight bytes are the identification word
    NotIdentified = 0,     // step Connect: they are not
    Answer = 2,            // another step: an answer with a good CRC, its code first
    AddressMismatch = -1,  // antenna unit: a good CRC, but another unit address first
    CrcError = -2,
};

class BootSequence {
  public:
    static constexpr int kAnswerTimer = 85;           // 3000 ms for every bootloader answer
    static constexpr int kEntryWaitTimer = 2386;      // 500 ms after the enter-bootloader request
    static constexpr int kEntryAnsweredTimer = 2387;  // 500 ms after its answer
    static constexpr int kAnswerTimeoutMs = 3000;
    // The local line's waits around the enter-bootloader request; on a line reached over the
    // network the wait for its answer grows by the line's round trip.
    static constexpr int kEntryWaitMs = 500;
    static constexpr int kBlockSize = 64;

    // `image` is where each Start takes its copy from. `identWord` must pass IsValidIdentWord.
    // All references must outlive the sequence.
    BootSequence(const FlashImage& image, TimerHost& timers, FrameWriter& writer, UpdateSink& sink,
                 const std::string& identWord = kDefaultIdentWord);

    // "Program Update": copies the image's bytes 0 .. size - 1 and its target, then restarts from
    // the enter-bootloader request. Sends nothing and logs a line (then Finished(false)) unless
    // the last load gave a complete image.
    void Start();
    // Received bytes, in order.
    void OnBytes(const uint8_t* bytes, size_t count);
    // A timer expiry; false when `id` is not one of the sequence's timers.
    bool OnTimer(int id);

    ReceiveMode Mode() const { return m_Mode; }
    BootStep Step() const { return m_Step; }
    // A run was started and has not ended yet.
    bool Running() const { return m_Running; }

  private:
    void OnApplicationByte(uint8_t byte);
    // On a line reached over the network: how long the update will take at its round trip.
    void LogExpectedTime(int roundTripMs);
    void OnBootloaderByte(uint8_t byte);
    void EnterBootloader();
    void SendStep(BootStep step);
    // The block of up to 64 bytes from m_NextOffset, or the finish once every byte went out.
    void ProgramNextBlock();
    void Finish();
    void StartApplication();
    // At ETX in receive mode 1 (antenna unit: a matching address is dropped from the answer).
    AnswerCheck Verify();
    void Judge(AnswerCheck check);
    void OnPositiveAnswer();
    void OnAnswerTimeout();
    void Fail(const std::string& text);
    bool Antenna() const { return m_Antenna; }

    const FlashImage& m_Source;
    // The run's own image, taken at Start: bytes 0 .. size - 1 and the target.
    std::vector<uint8_t> m_Bytes;
    bool m_Antenna = false;
    TimerHost& m_Timers;
    FrameWriter& m_Writer;
    UpdateSink& m_Sink;
    std::array<uint8_t, kIdentWordLength> m_Ident{};

    ReceiveMode m_Mode = ReceiveMode::Application;
    BootStep m_Step = BootStep::Connect;
    bool m_Running = false;
    bool m_AwaitingEntry =
        false;  // the enter-bootloader request is out, the bootloader not contacted
    bool m_FrameDropped = false;  // the line did not take the current step's frame
    uint8_t m_UnitAddress = 1;
    size_t m_NextOffset = 0;   // never beyond m_Bytes.size()
    size_t m_BlockOffset = 0;  // of the block programmed last
    std::array<uint8_t, BootFrame::kMaxBody> m_Body{};
    size_t m_BodyLength = 0;
    DleFrameParser m_ApplicationParser;
    BootFrameParser m_BootParser;
};

}  // namespace orv
