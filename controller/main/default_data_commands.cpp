// The main window's default-data operations: loading a .sif file ("   Load   Default Data" and
// "Load Factory Data"), the Administrator's region lists after a load, and the start of the
// upload ("Update Default Data" and "Update Factory Data"), whose further steps the answers run.
#include "base/format.h"
#include "base/latin1.h"
#include "controller/defaults/default_data_update.h"
#include "controller/defaults/region_lists.h"
#include "controller/defaults/sif_reader.h"
#include "controller/defaults/text_lines.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/refresh.h"
#include "controller/protocol/setup_mode_guard.h"
#include "controller/resources/administrator_page.h"

namespace orv {

namespace {

constexpr const char* kSifFilter = "sif File(*.sif)|*.SIF||";
constexpr const char* kNotLoadedMessage =
    " Not Update Data !!! \r\n Try again after Update Data !!!";

}  // namespace

// Asked again once the file is chosen: an exchange may have begun while the dialog was open.
void COrvanelDlg::LoadDefaultData() {
    if (!PassesExchangeGuard(m_Data, OperatorCommand::LoadDefaultData, m_Prompts)) {
        return;
    }
    // The result is empty when no file was chosen, and then nothing changes.
    const auto path = m_Prompts.OpenFile(kSifFilter);
    if (!path || !PassesExchangeGuard(m_Data, OperatorCommand::LoadDefaultData, m_Prompts)) {
        return;
    }
    LoadDefaultDataFile(*path, false);
}

// With tellUnreadable set, a file that cannot be read is reported and the loaded flag goes back to
// its earlier value. A refused file is reported whatever the flag says.
void COrvanelDlg::LoadDefaultDataFile(const std::string& path, bool tellUnreadable) {
    DefaultDataSet& set = m_Data.default_data;
    const bool wasLoaded = set.loaded;
    set.loaded = true;
    if (const auto lines = ReadTextFileLines(path, kSifMaxLines)) {
        if (const auto problem = ParseSatelliteInformationFile(*lines, m_Data)) {
            // Nothing of the file was taken: the load did not happen.
            set.loaded = wasLoaded;
            ShowMessage(Format(kRefusedFileMessage, problem->line, problem->what.c_str()),
                        MessageStyle::Exclamation);
        } else {
            // The lists are built from the data just parsed, so they are refilled only after the
            // parser accepted the file.
            FillRegionLists();
        }
    } else if (tellUnreadable) {
        set.loaded = wasLoaded;
        ShowMessage(Format(kUnreadableFileMessage, path.c_str()), MessageStyle::Exclamation);
    }
    ShowAntennaInformation();
}

// Only keeps the path; LoadStartFileWhenConnected picks it up from the timer and receive handlers.
// A second call before that replaces the first path.
void COrvanelDlg::LoadDefaultDataFileAfterConnect(const std::string& path) {
    m_StartFile = path;
}

// Without a connection the file is loaded at once. With one, loading waits until none of the four
// handshake request timers runs, and a later timer tick or received data tries again.
void COrvanelDlg::LoadStartFileWhenConnected() {
    if (m_StartFile.empty()) {
        return;
    }
    if (m_Data.connected) {
        for (int code : {CONNECT, ANTENNA_INFO, REGION_INFO, SATELLITE_INFO}) {
            if (IsTimerRunning(code)) {
                return;  // the handshake is still reading the unit's region
            }
        }
    }
    // The path is taken out before loading, so a call arriving while a message is shown finds
    // nothing and the file is loaded once. The clear is needed because a moved-from string may
    // still hold text.
    const std::string path = std::move(m_StartFile);
    m_StartFile.clear();
    LoadDefaultDataFile(path, true);
}

// PlanRegionLists decides the entries, the enabled states and the selection; this method only
// carries the plan out. Both lists are emptied first, so entries of an earlier load do not pile
// up.
void COrvanelDlg::FillRegionLists() {
    using namespace administrator;
    const RegionListsPlan plan = PlanRegionLists(m_Data.default_data);
    Administrator& admin = m_Administrator;
    admin.ResetContent(kContinentList);
    admin.ResetContent(kRegionList);
    for (int continent : plan.continents) {
        admin.AddString(kContinentList, FieldToUtf8(kContinentNames[continent]));
    }
    admin.SetCurSel(kContinentList, 0);
    admin.EnableControl(kContinentList, plan.continentListEnabled);
    for (int region : plan.regions) {
        admin.AddString(kRegionList, FieldToUtf8(m_Data.Region(plan.continent, region).name));
    }
    // With no regions there is no row to select, hence -1.
    admin.SetCurSel(kRegionList, plan.regions.empty() ? -1 : 0);
    admin.EnableControl(kRegionList, plan.regionListEnabled);

    // The selection is stored before RefreshRegion, which is handed the same m_Data.
    m_Data.selection.continent = static_cast<uint8_t>(plan.continent);
    m_Data.selection.region = static_cast<uint8_t>(plan.region);
    RefreshRegion(plan.region, m_Data, *this);
}

void COrvanelDlg::UpdateDefaultData() {
    if (!m_Data.connected ||
        !PassesExchangeGuard(m_Data, OperatorCommand::UpdateDefaultData, m_Prompts) ||
        !PassesSetupModeGuard(m_Data, m_Prompts)) {
        return;
    }
    if (!m_Data.default_data.loaded) {
        ShowMessage(kNotLoadedMessage, MessageStyle::Exclamation);
        return;
    }
    m_UpdateProgress.SetRange(static_cast<int>(ProgressTotal(m_Data.default_data)));
    m_UpdateProgress.SetPosition(0);
    m_UpdateProgress.SetPercentText("");
    m_UpdateProgress.ShowWindow(true);
    m_CurrentPage = &m_UpdateProgress;
    EnableWindow(false);
    BeginDefaultDataUpdate(m_Data, *this);
}

}  // namespace orv
