// The traffic recorder of a program: takes the link's events from its TrafficTap on a thread of
// its own, names the frames (FrameAnnotator), keeps the last kHistoryMicros of them in memory
// (at most kHistoryBytes) for Save, and with a trace file writes every event to it as it
// happens, flushed every kFlushMs and complete when the recorder ends. The thread sleeps until
// the tap has events and takes what comes within kFlushMs in one pass; only while a trace is
// open does it also wake every kFlushMs, to finish the trace on an ending signal.
//
// A log begins with "# PROGRAM VERSION port PORT started TIME", followed by the USB adapter behind
// the port where its details know it ("adapter MAKER, PRODUCT, serial NUMBER", adapter_note.h);
// the port of the first open, or the last one for Save. Then one line per event (see
// traffic_event.h).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "serial/frame_annotator.h"
#include "serial/port_details.h"
#include "serial/traffic_history.h"
#include "serial/traffic_tap.h"

namespace orv {

// The window-menu command that saves the history, and its file dialog's filter.
inline constexpr const char* kSaveTrafficLogMenuText = "Save Traffic Log...";
// The window-menu command that writes the operator's note into the log.
inline constexpr const char* kMarkTrafficLogMenuText = "Mark Traffic Log...";
inline constexpr const char* kTrafficLogFilter = "Traffic Log (*.log)|*.log|All Files (*.*)|*.*||";

class TrafficRecorder {
  public:
    static constexpr int64_t kHistoryMicros = 600'000'000;  // ten minutes
    // Memory the history may hold: its bytes, notes and per-event overhead.
    static constexpr size_t kHistoryBytes = 16u << 20;
    static constexpr int kFlushMs = 100;

    // `annotator` may be null (no notes). Installs its tap for the process's serial links.
    TrafficRecorder(std::string program, std::string version,
                    std::unique_ptr<FrameAnnotator> annotator);
    // Writes what is left to the trace file and closes it; uninstalls the tap.
    ~TrafficRecorder();
    TrafficRecorder(const TrafficRecorder&) = delete;
    TrafficRecorder& operator=(const TrafficRecorder&) = delete;

    TrafficTap& Tap() { return m_Tap; }

    // Writes every event from now on to `path` (made or emptied; a device or a FIFO with a reader
    // is taken too). False with the reason in `error` when it cannot be opened. The first write
    // that fails ends the trace: it is told once on standard error and as a link event.
    bool StartTrace(const std::string& path, std::string* error);
    // Writes what is left to the trace file and closes it; false when a write of the trace
    // failed. For a program whose exit code tells it.
    bool EndTrace();
    // Writes the history (the last ten minutes) to `path` through a temporary file, so that a
    // failed save leaves the file that was there. False with the reason in `error`.
    bool Save(const std::string& path, std::string* error);
    // Save as a function of the path, for a save-file command.
    std::function<bool(const std::string& path, std::string* error)> Writer() {
        return [this](const std::string& path, std::string* error) { return Save(path, error); };
    }
    // The operator's note as a link event now, "! mark: NOTE" (control characters as '?'), in
    // the history and the trace. Any thread.
    void Mark(const std::string& note);

    // "PROGRAM-traffic-YYYYMMDD-HHMMSS.log" for the time now.
    std::string SuggestedFileName() const;

    // How the recorder learns the adapter behind an opened port; DescribePort unless a test
    // says otherwise. Called on the recorder's thread.
    void SetPortDescriber(std::function<PortDetails(const std::string& port)> describe);

    // SIGINT and SIGTERM end the program as they would without a recorder, after the recorder
    // wrote and closed the trace file. For programs that have no handlers of their own.
    void FinishTraceOnSignals();

  private:
    void Run();
    // The tap has an event to take: wakes the thread unless a pass is due anyway.
    void OnEventsReady();
    // Takes the tap's events, names and stores them and writes them to the trace. Under m_Work.
    void Process();
    std::string Header() const;
    // Writes and closes the trace file.
    void FinishTrace();
    // A line to the trace file, when there is one.
    void TraceLine(const std::string& line);
    void StopTraceAfterFailure(int error);
    void TellTraceFailure(int error);
    // The trace file was closed: no pass every kFlushMs any more.
    void TraceClosed();

    TrafficTap m_Tap;
    const std::string m_Program;
    const std::string m_Version;
    const std::string m_StartTime;
    std::unique_ptr<FrameAnnotator> m_Annotator;

    std::mutex m_Work;  // the state below
    std::string m_Port;
    std::string m_Adapter;  // AdapterNote of m_Port
    std::function<PortDetails(const std::string& port)> m_DescribePort;
    TrafficHistory m_History{kHistoryMicros, kHistoryBytes};
    std::FILE* m_Trace = nullptr;
    std::string m_TracePath;
    bool m_TraceHeaderWritten = false;
    bool m_TraceFailed = false;  // a write of the trace failed and ended it

    std::mutex m_WakeMutex;  // the state below
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    bool m_Tracing = false;      // a trace file is open: a pass every kFlushMs
    bool m_EventsReady = false;  // the tap has events since the last pass
    std::thread m_Thread;
};

}  // namespace orv
