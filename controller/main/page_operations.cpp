// The display operations that the response handling calls, carried out by the main window and
// its pages and dialogs.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/pages/target_panel.h"
#include "controller/resources/main_dialog.h"

namespace orv {

namespace {

// The satellite count of a region, kept inside the working table.
int WorkingCount(const RegionRecord& region) {
    return std::min<int>(region.satellite_count, kRegionSatellites);
}

}  // namespace

// The connection is checked as the request goes out: a request confirmed in a box that stayed
// open while the link went never reaches the next unit connected.
bool COrvanelDlg::SendCommand(uint8_t code) {
    if (!m_Data.connected || !m_Connection.Link().IsConnected()) {
        return false;
    }
    m_Link.SendCommand(code);
    return true;
}

void COrvanelDlg::SetTimer(int id, int periodMs) {
    Dialog::SetTimer(id, periodMs);
}

void COrvanelDlg::KillTimer(int id) {
    Dialog::KillTimer(id);
}

// Raised by an answer, inside the receive handler: the box opens from the event loop once the
// handler has returned, so that its event loop (which goes on receiving) never runs inside the
// receive path. One box at a time is the prompts' rule.
void COrvanelDlg::ShowMessage(const std::string& text, MessageStyle style) {
    ShowBusyCursor();  // an exchange that ends with a box has cleared the busy flag
    const Icon icon = style == MessageStyle::Exclamation ? Icon::Exclamation : Icon::None;
    Post([this, text, icon] { m_Prompts.MessageBox(text, Buttons::Ok, icon); });
}

void COrvanelDlg::EnableMainWindow(bool enable) {
    EnableWindow(enable);
}

void COrvanelDlg::ShowGpsPosition(int continent, int region) {
    m_SetGps.ShowGpsPosition(m_Data.Region(continent, region));
}

void COrvanelDlg::FillSatelliteLists(int continent, int region) {
    const int count = WorkingCount(m_Data.Region(continent, region));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const auto& name = m_Data.WorkingSatellites[i].name;
        names.push_back(FieldToUtf8(std::span<const char>(name.data(), kSatelliteNameLength)));
    }
    const int target = m_Data.selection.target_index;
    const int selected = target < count ? target : -1;

    ResetContent(main_dlg::kSatelliteCombo);
    for (const std::string& name : names) {
        AddString(main_dlg::kSatelliteCombo, name);
    }
    SetCurSel(main_dlg::kSatelliteCombo, selected);
    if (target < kRegionSatellites) {
        const SatelliteRecord& satellite = m_Data.WorkingSatellites[target];
        SetText(main_dlg::kPickedLongitude,
                OrbitalPosition(satellite.longitude, satellite.hemisphere));
    }
    m_SetGps.FillSatelliteList(names, selected);
    m_SetGps.ShowSatelliteLongitude(target);
    m_SatelliteInformation.FillSatelliteList(names, selected);
}

void COrvanelDlg::DrawGpsLinkLamps(uint8_t gpsLink) {
    m_SetGps.DrawGpsLinkLamps(gpsLink);
}

void COrvanelDlg::ShowPagesIdle() {
    m_Diagnosis.ShowIdle();
    m_AntennaInformation.ShowIdle();
}

void COrvanelDlg::ShowSatelliteForEdit(int index) {
    m_SatelliteInformation.ShowSatelliteForEdit(index);
}

void COrvanelDlg::ShowLnbSettings() {
    m_SatelliteInformation.ShowLnbSettings();
}

void COrvanelDlg::DrawDiagnosisLamps(uint32_t diagnosisWord) {
    m_Diagnosis.DrawDiagnosisLamps(diagnosisWord);
}

void COrvanelDlg::ShowCurrentPosition() {
    m_Diagnosis.ShowCurrentPosition(m_Data.acu_status);
}

void COrvanelDlg::SetDiagnosisButtonText(const std::string& text) {
    m_Diagnosis.SetStartStopText(text);
}

void COrvanelDlg::ShowAntennaInformation() {
    m_AntennaInformation.ShowAntennaInformation(m_Data);
}

void COrvanelDlg::ShowContinentAndRegion() {
    m_AntennaInformation.ShowContinentAndRegion(m_Data);
}

void COrvanelDlg::ShowAntennaParameters() {
    m_AntennaInformation.ShowAntennaParameters(m_Data.antenna_parameters);
}

void COrvanelDlg::ShowAdminRegionCombos(int continent, int region) {
    m_Administrator.ShowAdminRegionCombos(continent, m_Data.Region(continent, region));
}

void COrvanelDlg::FillAdminSatelliteList(int continent, int region) {
    m_Administrator.FillAdminSatelliteList(WorkingCount(m_Data.Region(continent, region)));
}

void COrvanelDlg::SelectAdminSatellite(int index) {
    m_Administrator.SelectAdminSatellite(index);
}

void COrvanelDlg::ShowRegionSatellite() {
    m_Administrator.ShowRegionSatellite(m_Data);
}

void COrvanelDlg::SetAdminLnbLine(const std::string& text) {
    m_Administrator.SetLnbLine(text);
}

void COrvanelDlg::ShowLcdFontPage() {
    SwitchCurrentPage(m_LcdFontPage);
}

ProgressWindowBase& COrvanelDlg::Progress(ProgressWindow window) {
    if (window == ProgressWindow::Load) {
        return m_LoadProgress;
    }
    return m_UpdateProgress;
}

void COrvanelDlg::SetProgressRange(ProgressWindow window, int total) {
    Progress(window).SetRange(total);
}

void COrvanelDlg::SetProgressPosition(ProgressWindow window, int position) {
    Progress(window).SetPosition(position);
}

void COrvanelDlg::SetProgressText(ProgressWindow window, const std::string& text) {
    Progress(window).SetPercentText(text);
}

void COrvanelDlg::ShowLoadProgressAsCurrentPage() {
    m_LoadProgress.ShowWindow(true);
    m_CurrentPage = &m_LoadProgress;
}

void COrvanelDlg::CloseProgressWindow(ProgressWindow window) {
    Progress(window).Close();
    EnableWindow(true);
    ShowPage(GetCurSel(main_dlg::kPageList));
}

}  // namespace orv
