/*
 * Runs the operator's commands to the antenna unit and the satellite pick that prepares a target
 * change. Each command tests its conditions first and returns without sending when one fails, with
 * the connection test ahead of any guard or question. Where a command here opens an exchange
 * itself, it records it in m_Data.transfer only after SendGuarded returned true, because the main
 * window's answer filter reads that field.
 */
#include "controller/main/main_buttons.h"

#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/pages/target_panel.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/operator_requests.h"
#include "controller/protocol/setup_mode_guard.h"
#include "controller/resources/main_dialog.h"

namespace orv {

void COrvanelDlg::AntennaRestart() {
    if (!m_Data.connected) {
        return;
    }
    RequestAntennaRestart(*this);
}

void COrvanelDlg::SetupMode() {
    if (!m_Data.connected) {
        return;
    }
    if (m_Prompts.MessageBox(kSetupModeQuestion, Buttons::OkCancel, Icon::Question) != Answer::Ok) {
        return;
    }
    RequestSetupMode(*this);
}

void COrvanelDlg::SatelliteListChanged() {
    const int picked = GetCurSel(main_dlg::kSatelliteCombo);
    // A negative index means nothing is selected; the upper bound keeps the index within one
    // region's satellites before it reaches WorkingSatellites.
    if (picked < 0 || picked >= kRegionSatellites) {
        return;
    }
    const SatelliteRecord& satellite = m_Data.WorkingSatellites[picked];
    SetText(main_dlg::kPickedLongitude, OrbitalPosition(satellite.longitude, satellite.hemisphere));
    // Picking the current target again disables the button, so a change is offered only for a
    // different satellite.
    EnableControl(main_dlg::kTargetChangeButton, picked != m_Data.selection.target_index);
}

void COrvanelDlg::TargetChange() {
    if (!m_Data.connected ||
        !PassesExchangeGuard(m_Data, OperatorCommand::TargetChange, m_Prompts)) {
        return;
    }
    const int picked = GetCurSel(main_dlg::kSatelliteCombo);
    if (picked < 0 || picked >= kRegionSatellites) {
        return;
    }
    // The panel is switched to the new target before the request goes out, without waiting for an
    // answer.
    ShowTargetPanel(picked, m_Data.selection.continent, m_Data.selection.region);
    EnableControl(main_dlg::kTargetChangeButton, false);
    RequestTargetChange(static_cast<uint8_t>(picked), m_Data, *this);
}

void COrvanelDlg::GetAntennaInformation() {
    if (!m_Data.connected ||
        !PassesExchangeGuard(m_Data, OperatorCommand::GetAntennaInformation, m_Prompts)) {
        return;
    }
    m_Data.default_data.loaded = false;
    m_Data.busy = true;
    if (SendGuarded(*this, ANTENNA_INFO, kButtonRequestPeriodMs)) {
        m_Data.transfer.exchange = Exchange::Handshake;
        // Marks this handshake as the operator's own, apart from the one that connecting starts.
        m_Data.transfer.startup_handshake = false;
    }
}

void COrvanelDlg::UpdateDefaultDataButton() {
    if (!m_Data.connected) {
        return;
    }
    UpdateDefaultData();
}

// The exchange rule is asked again after the question: the unit may have begun one while the
// box was open.
void COrvanelDlg::FactorySetting() {
    if (!m_Data.connected ||
        !PassesExchangeGuard(m_Data, OperatorCommand::FactorySetting, m_Prompts) ||
        !PassesSetupModeGuard(m_Data, m_Prompts)) {
        return;
    }
    // The guard is asked a second time only after Yes; any other answer ends the test first.
    if (m_Prompts.MessageBox(kFactorySettingQuestion, Buttons::YesNo, Icon::Question) !=
            Answer::Yes ||
        !PassesExchangeGuard(m_Data, OperatorCommand::FactorySetting, m_Prompts)) {
        return;
    }
    if (SendGuarded(*this, FACTORY_SETTING, kFactorySettingPeriodMs)) {
        m_Data.transfer.exchange = Exchange::FactorySetting;
    }
}

}  // namespace orv
