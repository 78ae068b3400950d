#include "updater/protocol/boot_sequence.h"

#include <algorithm>
#include <cstring>

#include "base/format.h"
#include "updater/protocol/boot_codes.h"

namespace orv {
namespace {

// How the answer to a framed step is judged: its positive and negative code, and the texts of its
// failures.
struct AnswerRule {
    BootStep step;
    uint8_t positive;
    uint8_t negative;
    const char* crcError;
    const char* failed;
};

// A refusal repeats the command's own code: the address command 0x21 is accepted with 0xA1 and
// refused with 0x21. Finish shares the codes of Program and differs only in its texts.
constexpr AnswerRule kAnswerRules[] = {
    {BootStep::Address, kAnswerAddressOk, kCommandAddress, "\r\n>> Address CRC error. ",
     "failed. "},
    {BootStep::Program, kAnswerProgramOk, kCommandProgram,
     "\r\n>> CRC error during flash programming. ", "\r\n>> failed during flash programming."},
    {BootStep::Finish, kAnswerProgramOk, kCommandProgram, "\r\n>> CRC error during flash finish.",
     "\r\n>> failed during flash finish."},
};

// The rule for `step`; none for Start, whose answer is never judged.
const AnswerRule* AnswerRuleFor(BootStep step) {
    const auto* rule = std::find_if(std::begin(kAnswerRules), std::end(kAnswerRules),
                                    [step](const AnswerRule& r) { return r.step == step; });
    return rule != std::end(kAnswerRules) ? rule : nullptr;
}

}  // namespace

BootSequence::BootSequence(const FlashImage& image, TimerHost& timers, FrameWriter& writer,
                           UpdateSink& sink, const std::string& identWord)
    : m_Source(image), m_Timers(timers), m_Writer(writer), m_Sink(sink) {
    // The smaller length guards both buffers; a shorter word leaves the remaining bytes zero.
    std::memcpy(m_Ident.data(), identWord.data(), std::min(identWord.size(), m_Ident.size()));
}

void BootSequence::Start() {
    if (!m_Source.complete) {
        // Only an image from a load that succeeded and ended with its end-of-file record may be
        // flashed: anything else would program a truncated or stale image.
        m_Sink.AppendLog("\r\n>> No complete flash image loaded: update not started. ");
        m_Running = false;
        m_Sink.Finished(false);
        return;
    }
    m_Bytes.assign(m_Source.image.begin(), m_Source.image.begin() + m_Source.size);
    m_Antenna = m_Source.ForAntenna();
    m_Running = true;
    m_AwaitingEntry = true;
    m_Mode = ReceiveMode::Application;
    m_Timers.KillTimer(kEntryAnsweredTimer);
    std::array<uint8_t, DleFrame::kMaxEncoded> frame;
    const size_t length = EncodeEnterBootloaderRequest(Antenna(), frame.data());
    const int roundTripMs = m_Writer.RoundTripMs();
    if (roundTripMs > 0) {
        LogExpectedTime(roundTripMs);
    }
    m_Timers.SetTimer(kAnswerTimer, kAnswerTimeoutMs + roundTripMs);
    m_Timers.SetTimer(kEntryWaitTimer, kEntryWaitMs + roundTripMs);
    m_Writer.WriteFrame(frame.data(), length);
}

void BootSequence::LogExpectedTime(int roundTripMs) {
    // Every block waits for its answer: one round trip each, plus its time on the 57600-baud
    // line (at most 138 bytes of 10 bits) and the five other steps.
    const size_t blocks = (m_Bytes.size() + kBlockSize - 1) / kBlockSize + 5;
    const auto seconds = static_cast<long>(blocks * static_cast<size_t>(roundTripMs + 24) / 1000);
    m_Sink.AppendLog(
        Format("\r\n>> Network line, round trip %d ms: the update takes about ", roundTripMs) +
        (seconds >= 60 ? Format("%ld min %ld s. ", seconds / 60, seconds % 60)
                       : Format("%ld s. ", std::max(seconds, 1L))));
}

void BootSequence::OnBytes(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The mode is looked up for each byte, since the answer to the finish switches it in the
        // middle of a chunk.
        if (m_Mode == ReceiveMode::Bootloader) {
            OnBootloaderByte(bytes[i]);
        } else {
            OnApplicationByte(bytes[i]);
        }
    }
}

// Both entry timers end in EnterBootloader: 500 ms after the request if no answer came, otherwise
// 500 ms after the answer. A missing answer is thus no failure, and a unit already in its
// bootloader can still be reached.
bool BootSequence::OnTimer(int id) {
    switch (id) {
        case kEntryWaitTimer:
        case kEntryAnsweredTimer:
            m_Timers.KillTimer(id);
            if (m_AwaitingEntry) {
                EnterBootloader();
            }
            return true;
        case kAnswerTimer:
            m_Timers.KillTimer(id);
            if (m_Running && !m_AwaitingEntry) {
                OnAnswerTimeout();
            }
            return true;
        default:
            return false;
    }
}

void BootSequence::OnApplicationByte(uint8_t byte) {
    if (!m_ApplicationParser.Feed(byte) || !m_ApplicationParser.WellFormed()) {
        return;
    }
    const uint8_t* payload = m_ApplicationParser.Payload();
    const bool entryAnswer = m_ApplicationParser.PayloadLength() >= 2 &&
                             payload[0] == kEnterBootloaderHigh &&
                             payload[1] == kEnterBootloaderAnswerLow;
    // Only the answer to our own request counts: a repeated or unasked answer starts nothing.
    if (entryAnswer && m_AwaitingEntry && m_Timers.IsTimerRunning(kEntryWaitTimer)) {
        // Stopping the first timer makes a second answer fail the IsTimerRunning test above, so it
        // cannot prolong the wait.
        m_Timers.KillTimer(kEntryWaitTimer);
        m_Timers.SetTimer(kEntryAnsweredTimer, kEntryWaitMs);
    }
}

void BootSequence::OnBootloaderByte(uint8_t byte) {
    // Until the bootloader has identified itself, the firmware's answer to the enter-bootloader
    // request may still be on its way (a slow line): the bytes of an application frame, whose
    // length or checksum may equal ETX, are passed over, not taken for the bootloader's answer.
    const bool applicationFrame =
        m_Step == BootStep::Connect &&
        ((m_ApplicationParser.Feed(byte) && m_ApplicationParser.WellFormed()) ||
         m_ApplicationParser.InFrame());
    // A frame that never went out has no answer: whatever arrives meanwhile (a hostile unit's
    // unasked answers) is ignored, and the step ends by its time-out.
    if (!m_BootParser.Feed(byte) || !m_Running || m_FrameDropped) {
        return;
    }
    if (applicationFrame) {
        m_BootParser.Reset();
        return;
    }
    Judge(Verify());
}

// Clearing m_AwaitingEntry makes answer time-outs count from here on. The parser is reset so that
// bytes of an earlier run cannot become part of the identification.
void BootSequence::EnterBootloader() {
    m_AwaitingEntry = false;
    m_Mode = ReceiveMode::Bootloader;
    m_BootParser.Reset();
    SendStep(BootStep::Connect);
}

void BootSequence::SendStep(BootStep step) {
    m_Step = step;
    std::array<uint8_t, BootFrame::kMaxEncoded> frame;
    size_t length = 0;
    if (step == BootStep::Connect) {
        m_Sink.AppendLog(Antenna() ? "\r\n>> Antenna Connecting.... "
                                   : "\r\n>> ACU Connecting... ");
        const uint8_t* burst = Antenna() ? kAntennaBurst : kAcuBurst;
        length = sizeof kAcuBurst;
        std::copy_n(burst, length, frame.begin());
    } else {
        if (step == BootStep::Address) {
            m_Sink.AppendLog("\r\n>> Sending memory address... ");
            m_Body = {};
            m_Body[0] = kCommandAddress;
            m_BodyLength = 5;
        }
        const uint8_t* body = m_Body.data();
        size_t bodyLength = m_BodyLength;
        std::array<uint8_t, BootFrame::kMaxBody> addressed;
        if (Antenna()) {
            addressed[0] = m_UnitAddress;
            std::copy_n(m_Body.begin(), m_BodyLength, addressed.begin() + 1);
            body = addressed.data();
            ++bodyLength;
        }
        length = BootFrame::Encode(body, bodyLength, frame.data());
    }
    m_Timers.SetTimer(kAnswerTimer, kAnswerTimeoutMs + m_Writer.RoundTripMs());
    m_FrameDropped = !m_Writer.WriteFrame(frame.data(), length);
}

void BootSequence::ProgramNextBlock() {
    const size_t taken = std::min<size_t>(kBlockSize, m_Bytes.size() - m_NextOffset);
    if (taken == 0) {
        Finish();
        return;
    }
    if (m_NextOffset == 0) {
        m_Sink.AppendLog("\r\n>> Programming flash memory.....");
    }
    m_Body[0] = kCommandProgram;
    std::copy_n(m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_NextOffset), taken,
                m_Body.begin() + 1);
    m_BlockOffset = m_NextOffset;
    m_NextOffset += taken;
    m_BodyLength = 1 + taken;
    m_Sink.SetProgress(static_cast<int32_t>(m_NextOffset));
    SendStep(BootStep::Program);
}

// The program code without data tells the unit that no more blocks follow.
void BootSequence::Finish() {
    m_Body[0] = kCommandProgram;
    m_BodyLength = 1;
    SendStep(BootStep::Finish);
}

void BootSequence::StartApplication() {
    m_Sink.AppendLog("\r\n>> Starting application..... ");
    m_Body[0] = kCommandStart;
    m_BodyLength = 1;
    // The antenna unit takes the start command at address 0.
    const uint8_t address = m_UnitAddress;
    if (Antenna()) {
        m_UnitAddress = 0;
    }
    SendStep(BootStep::Start);
    // Restored because Verify and the frames of a later run need the unit's real address.
    m_UnitAddress = address;
}

// Stops the answer timer for whatever frame arrived, good or bad, so the caller must either send
// the next step or end the run.
AnswerCheck BootSequence::Verify() {
    m_Timers.KillTimer(kAnswerTimer);
    // The identification is compared directly, without a CRC. Bytes after the word are tolerated,
    // fewer than the word are not.
    if (m_Step == BootStep::Connect) {
        return m_BootParser.Count() >= kIdentWordLength &&
                       std::equal(m_Ident.begin(), m_Ident.end(), m_BootParser.Data())
                   ? AnswerCheck::Identified
                   : AnswerCheck::NotIdentified;
    }
    if (!m_BootParser.CrcMatches()) {
        return AnswerCheck::CrcError;
    }
    if (!Antenna()) {
        return AnswerCheck::Answer;
    }
    if (m_BootParser.Data()[0] != m_UnitAddress) {
        // The unexpected address stays first and is judged as the answer code.
        m_Sink.AppendLog("\r\n>> address doesn't match.");
        return AnswerCheck::AddressMismatch;
    }
    // With the address gone, Judge finds the code at index 0 for both kinds of unit.
    m_BootParser.DropFirst();
    return AnswerCheck::Answer;
}

void BootSequence::Judge(AnswerCheck check) {
    if (m_Step == BootStep::Connect) {
        if (check == AnswerCheck::Identified) {
            m_Sink.AppendLog(Antenna() ? "done. \r\n>> Antenna Update Start... "
                                       : "done. \r\n>> ACU Update Start... ");
            SendStep(BootStep::Address);
        } else {
            Fail("failed. ");
        }
        return;
    }
    // Receive mode is back to 2 once the start command is out: its answer never comes here.
    const AnswerRule* rule = AnswerRuleFor(m_Step);
    if (rule == nullptr) {
        return;
    }
    if (check == AnswerCheck::CrcError) {
        Fail(rule->crcError);
        return;
    }
    // After an address mismatch this is the foreign address: an answer from unit 2 is reported as
    // "wrong answer: 2".
    const uint8_t code = m_BootParser.Data()[0];
    if (code == rule->positive) {
        OnPositiveAnswer();
    } else if (code == rule->negative) {
        Fail(rule->failed);
    } else {
        Fail(Format("\r\n>> wrong answer: %d \r\n", code));
    }
}

void BootSequence::OnPositiveAnswer() {
    switch (m_Step) {
        case BootStep::Address:
            m_Sink.AppendLog("done. ");
            // Programming begins at the first byte only once the address was accepted; the offset
            // of an earlier run is still in place until here.
            m_NextOffset = 0;
            ProgramNextBlock();
            break;
        case BootStep::Program:
            ProgramNextBlock();
            break;
        case BootStep::Finish:
            m_Sink.AppendLog("done. ");
            StartApplication();
            // Whatever the unit sends now goes to the application parser. The run stays active
            // until the answer timer of the Start step expires.
            m_Mode = ReceiveMode::Application;
            break;
        default:
            break;
    }
}

// For the steps up to Finish a time-out is a failure. For Start it is the normal end: 3000 ms
// after the command went out, the update is reported as successful.
void BootSequence::OnAnswerTimeout() {
    switch (m_Step) {
        case BootStep::Connect:
        case BootStep::Address:
            Fail("failed.  timeout. ");
            break;
        case BootStep::Program:
            Fail("timeout during flash programming. ");
            break;
        case BootStep::Finish:
            Fail("timeout during flash finish.");
            break;
        case BootStep::Start:
            if (m_FrameDropped) {
                Fail("failed. ");  // the start command never reached the unit
                break;
            }
            m_Sink.AppendLog("done. ");
            m_Running = false;
            m_Sink.Finished(true);
            break;
    }
}

// A failure while a block is programmed names the block and where it goes in the flash, on a
// line after the step's own text.
void BootSequence::Fail(const std::string& text) {
    if (m_Step == BootStep::Program) {
        // The image is at most 1 MiB: every number fits an int (the Windows C library's printf
        // knows no size_t conversion).
        const int blocks = static_cast<int>((m_Bytes.size() + kBlockSize - 1) / kBlockSize);
        const int block = static_cast<int>(m_BlockOffset / kBlockSize) + 1;
        m_Sink.AppendLog(text + Format("%s>> block %d of %d at flash address 0x%05X",
                                       text.ends_with("\r\n") ? "" : "\r\n", block, blocks,
                                       static_cast<unsigned>(m_BlockOffset)));
    } else {
        m_Sink.AppendLog(text);
    }
    m_Running = false;
    m_Sink.Finished(false);
}

}  // namespace orv
