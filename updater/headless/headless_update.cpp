/*
 * Flashes a HEX file through a serial port from the command line and turns the outcome into an
 * exit code. The file is loaded and checked first, so an unreadable or incomplete image ends the
 * run before the port is opened. The sequence then runs inside the line's loop and reports to a
 * sink, whose stored result, or the interrupt flag, ends that loop. The flag is looked at after
 * the load, after a failed open, in the loop and once more before the result is used.
 */
#include "updater/headless/headless_update.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "serial/headless/serial_session.h"
#include "serial/network/line_warning.h"
#include "serial/port_details.h"
#include "updater/headless/boot_line.h"
#include "updater/hex/hex_reader.h"
#include "updater/hex/load_log.h"
#include "updater/protocol/boot_sequence.h"

namespace orv {
namespace {

// How often the loop looks at the interrupt flag when nothing else wakes it.
constexpr int kInterruptPollMs = 50;

// Status-log text for a stream: CR LF (and a lone CR) become a newline.
std::string AsLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Skips the LF of a pair, so "a\r\nb\rc" becomes "a\nb\nc" with no blank line; an LF
            // without a CR passes through unchanged.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

class StreamSink : public UpdateSink {
  public:
    StreamSink(const HeadlessIo& io, int32_t total) : m_Io(io), m_Total(total) {}

    void AppendLog(const std::string& text) override {
        EndProgressLine();
        std::fputs(AsLines(text).c_str(), m_Io.log);
        std::fflush(m_Io.log);
    }
    void SetProgress(int32_t bytesSent) override {
        if (m_Io.progress == nullptr) {
            return;
        }
        // Rounds down: 1500 of 4096 bytes gives 36. The product is taken in 64 bits because a
        // 32-bit one would overflow above 21,474,836 bytes; a total of zero shows 0 instead of
        // dividing.
        const int percent = m_Total > 0 ? static_cast<int>(int64_t{bytesSent} * 100 / m_Total) : 0;
        if (percent == m_LastPercent) {
            return;
        }
        m_LastPercent = percent;
        std::fprintf(m_Io.progress, "\r%3d%%  %d / %d bytes", percent, bytesSent, m_Total);
        std::fflush(m_Io.progress);
        m_ProgressShown = true;
    }
    void Finished(bool ok) override {
        EndProgressLine();
        std::fputc('\n', m_Io.log);
        std::fflush(m_Io.log);
        m_Result = ok;
    }
    std::optional<bool> Result() const { return m_Result; }

  private:
    // The progress line is redrawn in place with a carriage return, so log text must first move
    // off it. Resetting the last percentage makes the next SetProgress draw again even if the
    // value has not changed. The flag is set only after SetProgress has found a progress stream,
    // so the stream is not null here.
    void EndProgressLine() {
        if (m_ProgressShown) {
            std::fputc('\n', m_Io.progress);
            m_ProgressShown = false;
            m_LastPercent = -1;
        }
    }

    const HeadlessIo& m_Io;
    const int32_t m_Total;
    int m_LastPercent = -1;
    bool m_ProgressShown = false;
    std::optional<bool> m_Result;
};

int InterruptCode(const HeadlessIo& io) {
    return io.interrupt != nullptr ? io.interrupt->load() : 0;
}

// Says so in the status log; the exit code of an interrupt.
int Interrupted(const HeadlessIo& io, int signalNumber) {
    std::fputs("\ninterrupted.\n", io.log);
    std::fflush(io.log);
    // Signal 2, for example, gives exit code 130.
    return 128 + signalNumber;
}

}  // namespace

int RunHeadlessUpdate(const TembrikOptions& options, const HeadlessIo& io) {
    // The image is 1 MiB: keep it off the stack.
    const auto image = std::make_unique<FlashImage>();
    const HexLoadResult load = LoadHexFile(options.hexPath, *image);
    const std::string log =
        LoadReadingText(options.hexPath, load) + LoadResultText(load.parse.result, *image) + "\r\n";
    std::fputs(AsLines(log).c_str(), io.log);
    if (load.Parsed()) {
        std::fprintf(io.log, "Ver. %s\n", VersionText(*image).c_str());
    }
    std::fflush(io.log);
    if (!load.Opened()) {
        std::fprintf(stderr, "tembrik: %s\n", UnreadableText(options.hexPath, load).c_str());
        return kExitFile;
    }
    if (!image->complete) {
        std::fprintf(stderr, "tembrik: %s holds no complete flash image\n",
                     options.hexPath.c_str());
        return kExitFile;
    }

    // An interrupt during the load ends the run before anything goes to the unit.
    if (const int signalNumber = InterruptCode(io); signalNumber != 0) {
        return Interrupted(io, signalNumber);
    }

    SerialSession session;
    std::string error;
    if (!session.Open(options.port, error, io.interrupt)) {
        // Open is given the interrupt flag too, so a failure with the flag set is reported as an
        // interrupt and not as a port error.
        if (const int signalNumber = InterruptCode(io); signalNumber != 0) {
            return Interrupted(io, signalNumber);
        }
        std::fprintf(stderr, "tembrik: cannot open %s: %s\n", options.port.c_str(), error.c_str());
        return kExitPort;
    }
    for (const std::string& note : {LatencyNote(DescribePort(options.port)),
                                    UnprotectedLineWarning(options.port, session.PeerAddress())}) {
        if (!note.empty()) {
            std::fprintf(io.log, ">> %s\n", note.c_str());
            std::fflush(io.log);
        }
    }
    // Locals are destroyed in reverse order, so the sequence goes before the sink, line, session
    // and image it was built on; keep this order of declaration.
    StreamSink sink(io, image->size);
    BootLine line(session);
    BootSequence sequence(*image, session.Timers(), line, sink,
                          options.ident.empty() ? kDefaultIdentWord : options.ident);
    sequence.Start();
    line.RunUntil(
        sequence, [&] { return sink.Result().has_value() || InterruptCode(io) != 0; },
        kInterruptPollMs);
    session.Close();
    // The status log tells the step that failed; these tell why the unit's answer went missing.
    if (session.LinkLost()) {
        std::fprintf(stderr, "tembrik: lost the serial port %s (it hung up or refused output)\n",
                     options.port.c_str());
    }
    if (const uint64_t lost = session.BytesLost(); lost > 0) {
        std::fprintf(stderr,
                     "tembrik: %llu received bytes were dropped: they came faster than they "
                     "were read\n",
                     static_cast<unsigned long long>(lost));
    }
    // An interrupt outranks a finished update: even when the sink already holds true, the exit
    // code is that of the signal.
    if (const int signalNumber = InterruptCode(io); signalNumber != 0) {
        return Interrupted(io, signalNumber);
    }
    // The loop ends on a result or an interrupt, and the interrupt has returned above, so the
    // optional holds a value here.
    return *sink.Result() ? kExitOk : kExitUpdateFailed;
}

}  // namespace orv
