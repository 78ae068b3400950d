// What the response handling and the request timers need of the window side. The main window
// implements it; tests use a recording fake.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

enum class MessageStyle { Plain, Exclamation };
enum class ProgressWindow { Load, Update };
// The antenna connect indicator; the values are the states the window logs and tests name.
enum class ConnectIndicator {
    Idle = 0,      // grey: not connected, or no answer yet
    Alert = 1,     // red: the ACU does not answer, or answered from setup mode
    Answered = 2,  // blue: the ACU answered the connect request
};

class ControllerActions {
  public:
    virtual ~ControllerActions() = default;

    // Protocol and timers.
    // Sends the request on the connection open at this moment; false when none is open:
    // nothing was sent.
    virtual bool SendCommand(uint8_t code) = 0;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;

    // Modal message box with an OK button. The window shows it once the receive handler has
    // returned, one box at a time (platform/prompt_gate.h), never inside the handler.
    virtual void ShowMessage(const std::string& text, MessageStyle style) = 0;

    // Main window.
    virtual void DrawConnectIndicator(ConnectIndicator state) = 0;
    virtual void DrawStatusIndicators(uint8_t antennaState) = 0;
    virtual void ShowTargetPanel(int target, int continent, int region) = 0;
    // A STATUS answer has been stored: the monitor takes it into its history.
    virtual void RecordStatus() = 0;
    virtual void EnableMainWindow(bool enable) = 0;

    // Set GPS page.
    virtual void ShowGpsPosition(int continent, int region) = 0;
    virtual void FillSatelliteLists(int continent, int region) = 0;
    virtual void DrawGpsLinkLamps(uint8_t gpsLink) = 0;
    // Satellite information page.
    virtual void ShowSatelliteForEdit(int index) = 0;
    virtual void ShowLnbSettings() = 0;
    // Diagnosis page.
    virtual void DrawDiagnosisLamps(uint32_t diagnosisWord) = 0;
    virtual void ShowCurrentPosition() = 0;
    virtual void SetDiagnosisButtonText(const std::string& text) = 0;
    // Antenna information page.
    virtual void ShowAntennaInformation() = 0;
    virtual void ShowContinentAndRegion() = 0;
    virtual void ShowAntennaParameters() = 0;
    // Administrator page.
    virtual void ShowAdminRegionCombos(int continent, int region) = 0;
    virtual void FillAdminSatelliteList(int continent, int region) = 0;
    virtual void SelectAdminSatellite(int index) = 0;
    virtual void ShowRegionSatellite() = 0;
    virtual void SetAdminLnbLine(const std::string& text) = 0;
    // LCD windows.
    virtual void FillLcdFontPage() = 0;
    virtual void ShowLcdView() = 0;

    // Progress windows.
    virtual void SetProgressRange(ProgressWindow window, int total) = 0;
    virtual void SetProgressPosition(ProgressWindow window, int position) = 0;
    virtual void SetProgressText(ProgressWindow window, const std::string& text) = 0;
    // Shows the load progress window and makes it the current page.
    virtual void ShowLoadProgressAsCurrentPage() = 0;
    // Closes the window, enables the main window and shows the page selected in the page list.
    virtual void CloseProgressWindow(ProgressWindow window) = 0;
};

}  // namespace orv
