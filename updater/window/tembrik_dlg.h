// CTembrikDlg, the updater's main window (dialog 102). It owns the serial port, the port list,
// the connection indicator, the flash image, the update sequence and the update page
// (dialog 140), and it is the window side of the sequence: its timers, the frame writer over the
// port and the sink over the status log and progress bar.
//
// Its member functions are defined by job: connection.cpp (the updater's log lines on connect
// and lost link over the shared connection panel, the receive notification), indicators.cpp
// (target indicators), hex_loading.cpp (the two ways of loading a
// HEX file), update_run.cpp (Program Update and the sequence's outputs), tembrik_dlg.cpp
// (construction, start-up, event routing, About box).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connection/port_connection.h"
#include "platform/dialog.h"
#include "platform/prompts.h"
#include "platform/timers.h"
#include "settings/settings_store.h"
#include "updater/hex/flash_image.h"
#include "updater/hex/hex_reader.h"
#include "updater/protocol/boot_sequence.h"
#include "updater/protocol/frame_writer.h"
#include "updater/protocol/update_sink.h"
#include "updater/window/software_update.h"

namespace orv {

// What the main window needs of its surroundings; the program passes the real ones, tests
// their stand-ins.
struct TembrikServices {
    Prompts* prompts = nullptr;
    TimerService* timers = nullptr;  // null: the window layer's timers
    PortServices ports;
    std::string identWord = kDefaultIdentWord;  // the bootloaders' identification
    // Where the last port, the recent HEX files and the window's place are kept between runs;
    // null: nothing is remembered.
    SettingsStore* settings = nullptr;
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
    // The window menu's command: kAboutCommand opens the About box.
    void OnSystemCommand(int id);
    // The operator closes the window: its place is remembered.
    void OnCloseRequest() override;
    static constexpr int kAboutCommand = 16;
    static constexpr const char* kAboutMenuText = "Tembrik 정보(&A)...";

    // Connection: the port list, Connect, the connection indicator, the serial link.
    PortConnection& Connection() { return m_Connection; }
    bool PortOpen() const { return m_Connection.Connected(); }
    const std::string& PortName() const { return m_Connection.PortName(); }

    // Indicators.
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
    int RoundTripMs() const override;
    // UpdateSink.
    void AppendLog(const std::string& text) override;
    void SetProgress(int32_t bytesSent) override;
    void Finished(bool ok) override;

  private:
    void Initialise();
    void OnStartTimer();
    // The updater's part of connecting: the log lines of a lost link, a reconnection and a slow
    // USB adapter (once a port opens).
    ConnectionHooks ConnectionSteps();
    void LogPortNotes();
    void ShowLoad(const std::string& path, const HexLoadResult& load);
    void ShowLoadResult(HexResult result);
    // The progress bar at 0 of the window's image size.
    void ShowProgressStart();
    // The recent HEX files offered in the file list, and the dialog's starting folder.
    void OfferRecentFiles();
    void RememberHexFile(const std::string& path);

    Prompts& m_Prompts;
    SettingsStore* m_Settings;
    Software_Update m_Page;
    std::unique_ptr<FlashImage> m_Image;
    BootSequence m_Sequence;
    // Last member: destroyed first, so that the serial watcher has ended before anything it
    // could notify goes away.
    PortConnection m_Connection;
};

}  // namespace orv
