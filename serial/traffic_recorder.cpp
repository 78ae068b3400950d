#include "serial/traffic_recorder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "base/file_write.h"
#include "serial/adapter_note.h"

namespace orv {
namespace {

// The signal that asked to end the program, for the recorder's thread to finish the trace.
std::atomic<int> g_EndingSignal{0};
// The trace files open in the process's recorders.
std::atomic<int> g_OpenTraces{0};
// A signal handler may not wait for a lock that the interrupted thread might hold, so the atomic
// must work without one.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnEndingSignal(int signalNumber) {
    if (g_OpenTraces.load() == 0) {
        // No trace to finish: the program ends at once, as the signal ends it without us.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_EndingSignal.store(signalNumber);
}

// The local time now in `format` (strftime).
std::string LocalTimeNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string Reason(int error) {
    return std::strerror(error);
}

// The port a link event "opened PATH ..." names, else empty.
std::string OpenedPort(const TrafficEvent& event) {
    static constexpr std::string_view kOpened = "opened ";
    if (event.direction != TrafficDirection::Link || !event.text.starts_with(kOpened)) {
        return {};
    }
    const std::string rest = event.text.substr(kOpened.size());
    return rest.substr(0, rest.find(' '));
}

bool WriteLine(std::FILE* file, const std::string& line) {
    return std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
}

}  // namespace

TrafficRecorder::TrafficRecorder(std::string program, std::string version,
                                 std::unique_ptr<FrameAnnotator> annotator)
    : m_Program(std::move(program)),
      m_Version(std::move(version)),
      m_StartTime(LocalTimeNow("%Y-%m-%dT%H:%M:%S%z")),
      m_Annotator(std::move(annotator)),
      m_DescribePort([](const std::string& port) { return DescribePort(port); }) {
    m_Tap.OnReady([this] { OnEventsReady(); });
    InstallTrafficTap(&m_Tap);
    m_Thread = std::thread(&TrafficRecorder::Run, this);
}

TrafficRecorder::~TrafficRecorder() {
    {
        const std::lock_guard lock(m_WakeMutex);
        // Set under the mutex, so that the change cannot fall between Run's test of the flag and
        // its wait, where the notification would be missed.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    InstallTrafficTap(nullptr);
    const std::lock_guard lock(m_Work);
    Process();
    FinishTrace();
}

bool TrafficRecorder::StartTrace(const std::string& path, std::string* error) {
    std::string reason;
    std::FILE* file = OpenOutputFile(path, &reason);
    if (file == nullptr) {
        *error = "cannot write " + path + ": " + reason;
        return false;
    }
    const std::lock_guard lock(m_Work);
    Process();  // what came before goes to the history only
    if (m_Trace != nullptr) {
        std::fclose(m_Trace);
    } else {
        ++g_OpenTraces;
    }
    m_Trace = file;
    m_TracePath = path;
    m_TraceHeaderWritten = false;
    m_TraceFailed = false;
    {
        const std::lock_guard wakeLock(m_WakeMutex);
        m_Tracing = true;
    }
    m_Wake.notify_one();
    return true;
}

bool TrafficRecorder::EndTrace() {
    const std::lock_guard lock(m_Work);
    Process();
    FinishTrace();
    return !m_TraceFailed;
}

// Through a temporary file: a save that fails (a full disk) leaves an older log of that name.
bool TrafficRecorder::Save(const std::string& path, std::string* error) {
    std::string reason;
    const bool saved = ReplaceWholeFile(
        path, NewFileAccess::Everyone,
        [this](std::FILE* file) {
            const std::lock_guard lock(m_Work);
            Process();
            bool written = WriteLine(file, Header());
            for (const TrafficEvent& event : m_History.Events()) {
                written = written && WriteLine(file, FormatTrafficLine(event));
            }
            return written;
        },
        &reason);
    if (!saved) {
        *error = "cannot write " + path + ": " + reason;
    }
    return saved;
}

void TrafficRecorder::Mark(const std::string& note) {
    m_Tap.Link(std::string(kMarkPrefix) + OneLineText(note));
}

std::string TrafficRecorder::SuggestedFileName() const {
    return m_Program + "-traffic-" + LocalTimeNow("%Y%m%d-%H%M%S") + ".log";
}

void TrafficRecorder::SetPortDescriber(std::function<PortDetails(const std::string&)> describe) {
    const std::lock_guard lock(m_Work);
    m_DescribePort = std::move(describe);
}

// The handler just stores the number, since files may not be written or closed in it; Run finishes
// the trace at its next pass and then raises the signal again.
void TrafficRecorder::FinishTraceOnSignals() {
    std::signal(SIGINT, OnEndingSignal);
    std::signal(SIGTERM, OnEndingSignal);
}

void TrafficRecorder::OnEventsReady() {
    const std::lock_guard lock(m_WakeMutex);
    const bool wake = !m_EventsReady && !m_Tracing;
    m_EventsReady = true;
    if (wake) {
        m_Wake.notify_one();
    }
}

void TrafficRecorder::Run() {
    constexpr std::chrono::milliseconds kFlush(kFlushMs);
    std::unique_lock wakeLock(m_WakeMutex);
    while (!m_Stopping) {
        if (m_Tracing) {
            // A signal handler cannot wake the thread: it sees an ending signal on a pass.
            m_Wake.wait_for(wakeLock, kFlush, [this] { return m_Stopping; });
        } else {
            m_Wake.wait(wakeLock, [this] { return m_Stopping || m_Tracing || m_EventsReady; });
            m_Wake.wait_for(wakeLock, kFlush, [this] { return m_Stopping || m_Tracing; });
        }
        m_EventsReady = false;
        wakeLock.unlock();
        const int endingSignal = g_EndingSignal.load();
        {
            const std::lock_guard lock(m_Work);
            Process();
            if (endingSignal != 0) {
                FinishTrace();
            }
        }
        if (endingSignal != 0) {
            // The program ends as the signal would have ended it without the recorder.
            std::signal(endingSignal, SIG_DFL);
            std::raise(endingSignal);
        }
        wakeLock.lock();
    }
}

void TrafficRecorder::Process() {
    std::vector<TrafficEvent> events = m_Tap.Take();
    for (TrafficEvent& event : events) {
        if (std::string port = OpenedPort(event); !port.empty()) {
            m_Port = std::move(port);
            m_Adapter = AdapterNote(m_DescribePort(m_Port));
            if (m_Annotator) {
                m_Annotator->Reset();
            }
        } else if (m_Annotator && event.direction != TrafficDirection::Link) {
            event.text = m_Annotator->Note(event.direction, event.bytes.data(), event.bytes.size());
        }
        if (m_Trace != nullptr && !m_TraceHeaderWritten) {
            m_TraceHeaderWritten = true;
            TraceLine(Header());
        }
        TraceLine(FormatTrafficLine(event));
        m_History.Add(std::move(event));
    }
    if (m_Trace != nullptr && !events.empty() && std::fflush(m_Trace) != 0) {
        StopTraceAfterFailure(errno);
    }
}

void TrafficRecorder::TraceLine(const std::string& line) {
    if (m_Trace != nullptr && !WriteLine(m_Trace, line)) {
        StopTraceAfterFailure(errno);
    }
}

// The trace ends at its first failed write: a trace with a gap would pass for a complete one. The
// failure is told once, on standard error and in the history (as a link event, so that a saved
// log shows where its trace stopped).
void TrafficRecorder::StopTraceAfterFailure(int error) {
    std::fclose(m_Trace);
    TraceClosed();
    TellTraceFailure(error);
}

void TrafficRecorder::TraceClosed() {
    m_Trace = nullptr;
    --g_OpenTraces;
    const std::lock_guard wakeLock(m_WakeMutex);
    m_Tracing = false;
}

void TrafficRecorder::TellTraceFailure(int error) {
    m_TraceFailed = true;
    const std::string text = "trace write to " + m_TracePath + " failed: " + Reason(error);
    std::fprintf(stderr, "%s: %s\n", m_Program.c_str(), text.c_str());
    m_Tap.Link(text);
}

std::string TrafficRecorder::Header() const {
    return "# " + m_Program + " " + m_Version + " port " + (m_Port.empty() ? "-" : m_Port) +
           " started " + m_StartTime + (m_Adapter.empty() ? "" : " " + m_Adapter);
}

void TrafficRecorder::FinishTrace() {
    if (m_Trace != nullptr && !m_TraceHeaderWritten) {
        m_TraceHeaderWritten = true;
        TraceLine(Header());
    }
    if (m_Trace == nullptr) {
        return;
    }
    // What is still buffered goes out here, so the close can be the first write that fails.
    const bool closed = std::fclose(m_Trace) == 0;
    const int error = errno;
    TraceClosed();
    if (!closed) {
        TellTraceFailure(error);
    }
}

}  // namespace orv
