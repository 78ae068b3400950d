// CTembrikDlg, the updater's main window (dialog 102). It owns the serial port, the port list,
// the connection indicator, the flash image, the update sequence and the update page
// (dialog 140), and it is the window side of the sequence: its timers, the frame writer over the
// port and the sink over the status log and progress bar.
//
// Its member functions are defined by job: connection.cpp (port list, automatic and manual
// connection, timer 100, receive notification, lost link and reconnection with timer 101),
// indicators.cpp (connection and target indicators), hex_loading.cpp (the two ways of loading a
// HEX file), update_run.cpp (Program Update and the sequence's outputs), tembrik_dlg.cpp
// (construction, start-up, event routing, About box).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompts.h"
#include "platform/timers.h"
#include "serial/port_details.h"
#include "serial/port_return_watch.h"
#include "serial/serial_comm.h"
#include "updater/hex/flash_image.h"
#include "updater/hex/hex_reader.h"
#include "updater/protocol/boot_sequence.h"
#include "updater/protocol/frame_writer.h"
#include "updater/protocol/update_sink.h"
#include "updater/windows/software_update.h"

namespace orv {

// What the main window needs of its surroundings; the program passes the real ones, tests
// their stand-ins.
struct TembrikServices {
    Prompts* prompts = nullptr;
    TimerService* timers = nullptr;                       // null: the window layer's timers
    std::function<std::vector<std::string>()> listPorts;  // the serial ports, entry 0 first
    // What the operator is told about a port; null: its path only.
    std::function<PortDetails(const std::string& name)> describePort = nullptr;
    // The identity of the device node a path leads to, empty when there is none (see
    // DeviceIdentity); null: a lost device is never seen again.
    std::function<std::string(const std::string& path)> deviceIdentity = nullptr;
    std::string identWord = kDefaultIdentWord;  // the bootloaders' identification
};

class CTembrikDlg : public Dialog,
                    public TimerHost,
                    public FrameWriter,
                    public UpdateSink,
                    public SoftwareUpdateActions {
  public:
    explicit CTembrikDlg(const TembrikServices& services);
    ~CTembrikDlg() override;

    // Event handlers, public so that tests reach them as the window layer does.
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;
    void OnTimer(int id) override;
    // The receive notification: drains the receive ring on the UI thread.
    void OnSerialReceive(uint16_t tag);
    // The port reported that the link is gone (unplugged device, closed pseudo-terminal).
    void OnLinkLost();
    // The serial watcher's message for the operator.
    void OnPortMessage(const std::string& text);
    // The window menu's command: kAboutCommand opens the About box.
    void OnSystemCommand(int id);
    static constexpr int kAboutCommand = 16;
    static constexpr const char* kAboutMenuText = "Tembrik 정보(&A)...";

    // Connection.
    int RefreshPortList();  // returns the number of entries
    bool TryAutoConnect();
    void ConnectOrDisconnect();
    bool PortOpen() const { return m_PortOpen; }
    const std::string& PortName() const { return m_PortName; }

    // Indicators.
    void DrawConnectionIndicator(bool connected);
    void DrawTargetIndicators();

    // The update page's commands, run here (SoftwareUpdateActions).
    void LoadHexFromDialog() override;
    void LoadHexFromList() override;
    void ProgramUpdate() override;

    // Loads `path` as picking it in the file list does (the program's file argument).
    void LoadHexPath(const std::string& path);

    Software_Update& Page() { return m_Page; }
    const FlashImage& Image() const { return *m_Image; }
    const BootSequence& Sequence() const { return m_Sequence; }

    // TimerHost: the sequence's timers are this window's.
    void SetTimer(int id, int periodMs) override { Dialog::SetTimer(id, periodMs); }
    void KillTimer(int id) override { Dialog::KillTimer(id); }
    bool IsTimerRunning(int id) const override { return Dialog::IsTimerRunning(id); }
    // FrameWriter: the bytes go to the port in order, one write per byte.
    bool WriteFrame(const uint8_t* bytes, size_t count) override;
    // UpdateSink.
    void AppendLog(const std::string& text) override;
    void SetProgress(int32_t bytesSent) override;
    void Finished(bool ok) override;

  private:
    void Initialise();
    void OnStartTimer();
    void OnAutoConnectTimer();
    void MarkConnected(bool connected);
    void Disconnect();
    // After a lost link: connects once to the same device when it is back (m_ReturnWatch).
    void OnReconnectTimer();
    // The operator picked a port list entry.
    void OnPortPicked();
    void ComputeIndicatorRects();
    // The full port name behind combo entry `index`.
    std::string PortNameAt(int index) const;
    PortDetails Describe(const std::string& name) const;
    void UpdatePortComboToolTip();
    // The reason line under the open error, and the latency note in the log once a port opens.
    std::string OpenErrorText() const;
    void LogLatencyNote();
    void ShowLoad(const std::string& path, const HexLoadResult& load);
    void ShowLoadResult(HexResult result);
    // The progress bar at 0 of the window's image size.
    void ShowProgressStart();
    SerialCallbacks MakeSerialCallbacks();

    Prompts& m_Prompts;
    std::function<std::vector<std::string>()> m_ListPorts;
    std::function<PortDetails(const std::string&)> m_DescribePort;
    std::vector<std::string> m_PortNames;  // the combo's entries by their full names
    // After a lost link: the device awaited, and whether the connection was made again.
    PortReturnWatch m_ReturnWatch;
    Software_Update m_Page;
    std::unique_ptr<FlashImage> m_Image;
    BootSequence m_Sequence;
    std::string m_PortName;
    int m_PortIndex = 0;
    bool m_PortOpen = false;            // a port was opened by Connect or the automatic connect
    bool m_IndicatorConnected = false;  // what the connection indicator shows
    Rect m_ConnectionIndicatorRect;
    // Last member: destroyed first, so that the watcher has ended before anything it could
    // notify goes away.
    SerialComm m_Comm;
};

}  // namespace orv
