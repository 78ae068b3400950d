// A ControllerActions that records every call as a readable line, in order, so tests compare
// call sequences: "KillTimer(2)", "SendCommand(3)", "SetTimer(3,1000)",
// "ShowMessage(E: <text>)" (E exclamation, P plain), "SetProgressText(Update,33)".
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controller/protocol/controller_actions.h"

namespace orv::fakes {

// Overrides that take only numbers go through Record, those with text or a window name build their
// line themselves, and both end in Add, the one place that appends to calls. An override that
// bypassed Add would be missing from the sequence and from on_call.
class RecordingActions : public ControllerActions {
  public:
    // Oldest call first; the list grows until Clear, so a test that checks one step at a time
    // clears it before that step.
    std::vector<std::string> calls;
    // Called after each call is recorded, e.g. to look at the data at that moment.
    std::function<void(const std::string& call)> on_call;

    // Empties the list only; a hook in on_call stays installed.
    void Clear() { calls.clear(); }

    // Returns true without sending anything, so the code under test sees a request that went out.
    // The code is written as a number: 3 gives "SendCommand(3)".
    bool SendCommand(uint8_t code) override {
        Record("SendCommand", code);
        return true;
    }
    void SetTimer(int id, int periodMs) override { Record("SetTimer", id, periodMs); }
    void KillTimer(int id) override { Record("KillTimer", id); }
    // A style other than Exclamation is written as P.
    void ShowMessage(const std::string& text, MessageStyle style) override {
        Add("ShowMessage(" + std::string(style == MessageStyle::Exclamation ? "E: " : "P: ") +
            text + ")");
    }

    // The state appears as its numeric enum value, so renumbering ConnectIndicator changes the
    // expected lines.
    void DrawConnectIndicator(ConnectIndicator state) override {
        Record("DrawConnectIndicator", static_cast<int>(state));
    }
    void DrawStatusIndicators(uint8_t antennaState) override {
        Record("DrawStatusIndicators", antennaState);
    }
    void ShowTargetPanel(int target, int continent, int region) override {
        Record("ShowTargetPanel", target, continent, region);
    }
    void RecordStatus() override { Add("RecordStatus()"); }
    // The bool is written as 0 or 1: EnableMainWindow(false) gives "EnableMainWindow(0)".
    void EnableMainWindow(bool enable) override { Record("EnableMainWindow", enable); }

    void ShowGpsPosition(int continent, int region) override {
        Record("ShowGpsPosition", continent, region);
    }
    void FillSatelliteLists(int continent, int region) override {
        Record("FillSatelliteLists", continent, region);
    }
    void DrawGpsLinkLamps(uint8_t gpsLink) override { Record("DrawGpsLinkLamps", gpsLink); }
    void ShowSatelliteForEdit(int index) override { Record("ShowSatelliteForEdit", index); }
    void ShowLnbSettings() override { Add("ShowLnbSettings()"); }
    void DrawDiagnosisLamps(uint32_t diagnosisWord) override {
        char hex[16];
        // At least five hex digits, padded with zeros: 1 gives "0x00001", 0x40000 gives "0x40000".
        // A larger word prints all its digits, and "0x", eight digits and the terminator still fit
        // in 16 chars.
        std::snprintf(hex, sizeof hex, "0x%05X", diagnosisWord);
        Add("DrawDiagnosisLamps(" + std::string(hex) + ")");
    }
    void ShowCurrentPosition() override { Add("ShowCurrentPosition()"); }
    void SetDiagnosisButtonText(const std::string& text) override {
        Add("SetDiagnosisButtonText(" + text + ")");
    }
    void ShowAntennaInformation() override { Add("ShowAntennaInformation()"); }
    void ShowContinentAndRegion() override { Add("ShowContinentAndRegion()"); }
    void ShowAntennaParameters() override { Add("ShowAntennaParameters()"); }
    void ShowAdminRegionCombos(int continent, int region) override {
        Record("ShowAdminRegionCombos", continent, region);
    }
    void FillAdminSatelliteList(int continent, int region) override {
        Record("FillAdminSatelliteList", continent, region);
    }
    void SelectAdminSatellite(int index) override { Record("SelectAdminSatellite", index); }
    void ShowRegionSatellite() override { Add("ShowRegionSatellite()"); }
    void SetAdminLnbLine(const std::string& text) override { Add("SetAdminLnbLine(" + text + ")"); }
    void FillLcdFontPage() override { Add("FillLcdFontPage()"); }
    void ShowLcdView() override { Add("ShowLcdView()"); }

    // Built by hand because Record takes only numbers and the window is written as a word. There
    // is no space after the comma, as in Record's lines.
    void SetProgressRange(ProgressWindow window, int total) override {
        Add("SetProgressRange(" + Name(window) + "," + std::to_string(total) + ")");
    }
    void SetProgressPosition(ProgressWindow window, int position) override {
        Add("SetProgressPosition(" + Name(window) + "," + std::to_string(position) + ")");
    }
    void SetProgressText(ProgressWindow window, const std::string& text) override {
        Add("SetProgressText(" + Name(window) + "," + text + ")");
    }
    void ShowLoadProgressAsCurrentPage() override { Add("ShowLoadProgressAsCurrentPage()"); }
    void CloseProgressWindow(ProgressWindow window) override {
        Add("CloseProgressWindow(" + Name(window) + ")");
    }

  private:
    // A value other than Load reads as "Update", so a further window needs its own branch here to
    // be told apart.
    static std::string Name(ProgressWindow window) {
        return window == ProgressWindow::Load ? "Load" : "Update";
    }

    void Add(std::string call) {
        // Stored before the hook runs, so on_call already finds this call as the last entry of
        // calls.
        calls.push_back(std::move(call));
        // The hook is optional, and calling an empty std::function would throw.
        if (on_call) {
            on_call(calls.back());
        }
    }

    // "Name(a,b,...)" with the arguments as decimal numbers.
    template <typename... Args>
    void Record(const char* name, Args... args) {
        std::string text = std::string(name) + "(";
        // Empty before the first argument and "," from then on. The fold runs left to right:
        // Record("SetTimer", 3, 1000) grows "SetTimer(" to "SetTimer(3", then "SetTimer(3,1000",
        // and the closing bracket is added last.
        const char* separator = "";
        // Appended piece by piece: "separator + number" would insert in front of a temporary,
        // which GCC 12 at -O3 wrongly reports as overlapping copies (-Wrestrict).
        ((text += separator, text += std::to_string(static_cast<long long>(args)), separator = ","),
         ...);
        Add(text + ")");
    }
};

}  // namespace orv::fakes
