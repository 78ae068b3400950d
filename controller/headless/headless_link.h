// The controller's protocol on a serial session without a window: the frame link, the data and
// the window side of the response handling (ControllerActions), where every display operation
// does nothing and the events a command waits for are kept: which answers came, the messages
// the window would show, the progress of an exchange.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/controller_actions.h"
#include "controller/protocol/frame_link.h"
#include "platform/prompts.h"
#include "serial/headless/serial_session.h"

namespace orv {

// Message boxes answered at once with OK (Yes for a question): the command line was the
// operator's answer. Each text is kept for the command to tell.
class RecordedPrompts : public Prompts {
  public:
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> SaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> texts;
};

class HeadlessLink : public ControllerActions {
  public:
    using Clock = std::chrono::steady_clock;

    explicit HeadlessLink(SerialSession& session);
    ~HeadlessLink() override;

    ControllerData& Data() { return *m_Data; }
    RecordedPrompts& OperatorPrompts() { return m_Prompts; }

    // How long RunUntil goes on: `quiet` without an answer that acted (a STATUS answer counts
    // only when `pollCounts`: the poll runs beside the other exchanges), `total` in all (0: no
    // bound).
    struct Limits {
        std::chrono::milliseconds quiet;
        std::chrono::milliseconds total;
        bool pollCounts = false;
    };

    // Delivers the line's bytes and the timers' expiries until `done` returns true, the link is
    // lost, `interrupted` returns true, or a limit is reached. True when `done` ended it.
    bool RunUntil(const std::function<bool()>& done, const std::function<bool()>& interrupted,
                  const Limits& limits);

    // How many answers with `code` acted since the start.
    int Answers(uint8_t code) const { return m_Answers[code]; }
    bool TimerRunning(int id) const { return m_Session.Timers().IsTimerRunning(id); }
    ConnectIndicator ConnectState() const { return m_ConnectState; }
    // Every text the window would show in a message box, in order.
    const std::vector<std::string>& Messages() const { return m_Prompts.texts; }
    // Called with the position and total of the upload's or factory setting's progress.
    std::function<void(int position, int total)> onProgress;
    // Called after each STATUS answer was stored.
    std::function<void()> onStatus;

    // ControllerActions.
    bool SendCommand(uint8_t code) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void ShowMessage(const std::string& text, MessageStyle style) override;
    void DrawConnectIndicator(ConnectIndicator state) override { m_ConnectState = state; }
    void DrawStatusIndicators(uint8_t) override {}
    void ShowTargetPanel(int, int, int) override {}
    void RecordStatus() override;
    void EnableMainWindow(bool) override {}
    void ShowGpsPosition(int, int) override {}
    void FillSatelliteLists(int, int) override {}
    void DrawGpsLinkLamps(uint8_t) override {}
    void ShowSatelliteForEdit(int) override {}
    void ShowLnbSettings() override {}
    void DrawDiagnosisLamps(uint32_t) override {}
    void ShowCurrentPosition() override {}
    void SetDiagnosisButtonText(const std::string&) override {}
    void ShowAntennaInformation() override {}
    void ShowContinentAndRegion() override {}
    void ShowAntennaParameters() override {}
    void ShowAdminRegionCombos(int, int) override {}
    void FillAdminSatelliteList(int, int) override {}
    void SelectAdminSatellite(int) override {}
    void ShowRegionSatellite() override {}
    void SetAdminLnbLine(const std::string&) override {}
    void FillLcdFontPage() override {}
    void ShowLcdView() override {}
    void SetProgressRange(ProgressWindow window, int total) override;
    void SetProgressPosition(ProgressWindow window, int position) override;
    void SetProgressText(ProgressWindow, const std::string&) override {}
    void ShowLoadProgressAsCurrentPage() override {}
    void CloseProgressWindow(ProgressWindow) override {}

  private:
    void OnAnswer(const PayloadView& payload);

    SerialSession& m_Session;
    std::unique_ptr<ControllerData> m_Data;
    RecordedPrompts m_Prompts;
    FrameLink m_Link;
    std::array<int, kLastAcuCode + 1> m_Answers{};
    ConnectIndicator m_ConnectState = ConnectIndicator::Idle;
    int m_ProgressTotal = 0;
    Clock::time_point m_LastAnswer = Clock::now();  // of an answer that counts (Limits)
    bool m_PollCounts = false;
};

}  // namespace orv
