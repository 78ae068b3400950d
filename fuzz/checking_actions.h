// The window side of the acu_frames target: a ControllerActions that allocates nothing (under
// AddressSanitizer every allocation costs more than a received frame) and, instead of recording
// the calls, checks them: every continent and region handed to the window addresses its table,
// every timer id is a request code, and every text is read whole (so that a text that is not
// alive shows as a sanitizer report). Requests go back out through the link, as in the program.
#pragma once

#include <cstdint>
#include <string>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/controller_actions.h"
#include "controller/protocol/frame_link.h"

namespace orv::fuzz {

class CheckingActions : public ControllerActions {
  public:
    FrameLink* link = nullptr;
    uint64_t running = 0;  // bit k: timer k runs
    int sends = 0;

    bool SendCommand(uint8_t code) override {
        ++sends;
        link->SendCommand(code);
        return true;
    }
    void SetTimer(int id, int) override { running |= Bit(id); }
    void KillTimer(int id) override { running &= ~Bit(id); }
    void ShowMessage(const std::string& text, MessageStyle) override { Read(text); }

    void DrawConnectIndicator(ConnectIndicator state) override {
        Check(state == ConnectIndicator::Idle || state == ConnectIndicator::Alert ||
              state == ConnectIndicator::Answered);
    }
    void DrawStatusIndicators(uint8_t) override {}
    void ShowTargetPanel(int, int continent, int region) override { Place(continent, region); }
    void RecordStatus() override {}
    void EnableMainWindow(bool) override {}

    void ShowGpsPosition(int continent, int region) override { Place(continent, region); }
    void FillSatelliteLists(int continent, int region) override { Place(continent, region); }
    void DrawGpsLinkLamps(uint8_t) override {}
    void ShowSatelliteForEdit(int) override {}
    void ShowLnbSettings() override {}
    void DrawDiagnosisLamps(uint32_t) override {}
    void ShowCurrentPosition() override {}
    void SetDiagnosisButtonText(const std::string& text) override { Read(text); }
    void ShowAntennaInformation() override {}
    void ShowContinentAndRegion() override {}
    void ShowAntennaParameters() override {}
    void ShowAdminRegionCombos(int continent, int region) override { Place(continent, region); }
    void FillAdminSatelliteList(int continent, int region) override { Place(continent, region); }
    void SelectAdminSatellite(int) override {}
    void ShowRegionSatellite() override {}
    void SetAdminLnbLine(const std::string& text) override { Read(text); }
    void FillLcdFontPage() override {}
    void ShowLcdView() override {}

    void SetProgressRange(ProgressWindow, int) override {}
    void SetProgressPosition(ProgressWindow, int) override {}
    void SetProgressText(ProgressWindow, const std::string& text) override { Read(text); }
    void ShowLoadProgressAsCurrentPage() override {}
    void CloseProgressWindow(ProgressWindow) override {}

  private:
    static void Check(bool holds) {
        if (!holds) {
            __builtin_trap();
        }
    }
    static uint64_t Bit(int id) {
        Check(id >= 1 && id <= kLastAcuCode);
        return uint64_t{1} << id;
    }
    static void Place(int continent, int region) {
        Check(continent >= 0 && continent < kContinentCount && region >= 0 &&
              region < kRegionsPerContinent);
    }
    void Read(const std::string& text) {
        for (char c : text) {
            m_TextSum = static_cast<uint8_t>(m_TextSum + static_cast<uint8_t>(c));
        }
    }

    uint8_t m_TextSum = 0;
};

}  // namespace orv::fuzz
