/*
 * Draws the self-test lamps and turns button presses into diagnosis and antenna-move requests.
 * OnCommand maps a control id to an action, and each action passes the setup-mode guard before it
 * sends. A move reads the typed text, checks that the result fits the request field, stores it in
 * the shared move_targets and then sends its code. The start/stop button takes its meaning from
 * the shared diagnosis_button_state, where 1 means that the next press starts a test.
 */
#include "controller/pages/antenna_diagnosis.h"

#include <array>

#include "base/format.h"
#include "controller/model/controller_data.h"
#include "controller/pages/input_range.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/operator_requests.h"
#include "controller/resources/antenna_diagnosis_page.h"

namespace orv {

namespace {

using namespace antenna_diagnosis;

constexpr int kLampTimer = 0;
// Item lamps sit 0 to 225 pixels below the first one, so the legend at 260 starts under the last
// of them.
constexpr int kItemSpacing = 25;
constexpr int kLegendDown = 260;
constexpr int kLegendSpacing = 60;

// Item state 0 not tested, 1 under test, 2 passed, 3 failed.
constexpr std::array<Rgb, 4> kItemColours = {kIdleGrey, kGreen, kBlue, kRed};
constexpr std::array<Rgb, 3> kLegendColours = {kGreen, kBlue, kRed};

constexpr const char* kStartText = "Diagnosis Start";
constexpr const char* kStopText = "Diagnosis Stop";

}  // namespace

Antenna_Diagnosis::Antenna_Diagnosis(PageOwner& owner, Dialog* parent, TimerService* timers)
    : Dialog(kAntennaDiagnosisTemplate, {.parent = parent, .timers = timers}), m_Owner(owner) {}

void Antenna_Diagnosis::DrawDiagnosisLamps(uint32_t word) {
    for (int k = 1; k <= kItemCount; ++k) {
        // Item 1 uses bits 19-18 and item 10 bits 1-0. With word 0x80000, item 1 shifts by 18 and
        // reads 2, blue for passed. The mask keeps the index within the four colours.
        const uint32_t state = (word >> (20 - 2 * k)) & 3u;
        Lamp lamp;
        lamp.rect = m_LampRect.Moved(0, kItemSpacing * (k - 1));
        lamp.fill = kItemColours[state];
        SetLamp(kFirstItemLampSlot + k - 1, lamp);
    }
}

// Placed from m_LampRect like the item lamps, so SetLampRect must run before either is drawn.
void Antenna_Diagnosis::DrawDiagnosisLegend() {
    for (int i = 0; i < static_cast<int>(kLegendColours.size()); ++i) {
        Lamp lamp;
        lamp.rect = m_LampRect.Moved(kLegendSpacing * i, kLegendDown);
        lamp.fill = kLegendColours[i];
        SetLamp(kFirstLegendLampSlot + i, lamp);
    }
}

void Antenna_Diagnosis::ShowCurrentPosition(const AcuStatus& status) {
    SetText(kCurrentAzimuth, Format("%2.2f", status.azimuth));
    SetText(kCurrentElevation, Format("%2.2f", status.elevation));
    SetText(kCurrentSkew, Format("%2.2f", status.skew));
}

void Antenna_Diagnosis::SetStartStopText(const std::string& text) {
    SetText(kStartStop, text);
}

void Antenna_Diagnosis::ShowIdle() {
    DrawDiagnosisLamps(0);
    for (int id : {kCurrentAzimuth, kCurrentElevation, kCurrentSkew}) {
        SetText(id, "");
    }
    m_Owner.Data().diagnosis_button_state = 1;
    SetStartStopText(kStartText);
}

void Antenna_Diagnosis::ToggleDiagnosis() {
    ControllerData& data = m_Owner.Data();
    // Decided once, before the request, so that the command checked, the request and the new label
    // agree.
    const bool start = data.diagnosis_button_state == 1;
    const OperatorCommand command =
        start ? OperatorCommand::DiagnosisStart : OperatorCommand::DiagnosisStop;
    if (!data.connected || !PassesExchangeGuard(data, command, m_Owner.OperatorPrompts()) ||
        !PassesSetupModeGuard(m_Owner)) {
        return;
    }
    RequestDiagnosis(start, data, m_Owner.Actions());
    SetStartStopText(start ? kStopText : kStartText);
}

void Antenna_Diagnosis::GoToPosition() {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    const double azimuth = TextToDouble(GetText(kTargetAzimuth));
    const double elevation = TextToDouble(GetText(kTargetElevation));
    // Both angles are checked before either is stored, so a refused elevation can't leave a new
    // azimuth in move_targets.
    if (!TypedValuesFit(m_Owner, {{"Go to Position AZ", azimuth, WireForm::Signed},
                                  {"Go to Position EL", elevation, WireForm::Signed}})) {
        return;
    }
    MoveTargets& targets = m_Owner.Data().move_targets;
    targets.azimuth = azimuth;
    targets.elevation = elevation;
    SendPageCommand(m_Owner, MOVE_TO_POSITION);
}

// Shared body of the three step commands. The member pointers choose the angle read from the
// status and the target written, so both must name the same axis.
void Antenna_Diagnosis::Step(double MoveTargets::*target, double AcuStatus::*current, int stepEdit,
                             const char* field, uint8_t code, int direction) {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    ControllerData& data = m_Owner.Data();
    // The base is the last reported angle, not the last target: at 120.50, a step of 0.5 with
    // direction -1 gives 120.00. Empty text reads as 0, so the present position becomes the target
    // and the command is still sent.
    const double value = data.acu_status.*current + direction * TextToDouble(GetText(stepEdit));
    if (!TypedValuesFit(m_Owner, {{field, value, WireForm::Signed}})) {
        return;
    }
    data.move_targets.*target = value;
    SendPageCommand(m_Owner, code);
}

void Antenna_Diagnosis::StepAzimuth(int direction) {
    Step(&MoveTargets::azimuth, &AcuStatus::azimuth, kAzimuthStep, "AZ target", MOVE_AZ, direction);
}

void Antenna_Diagnosis::StepElevation(int direction) {
    Step(&MoveTargets::elevation, &AcuStatus::elevation, kElevationStep, "EL target", MOVE_EL,
         direction);
}

void Antenna_Diagnosis::StepSkew(int direction) {
    Step(&MoveTargets::skew, &AcuStatus::skew, kSkewStep, "Skew target", MOVE_SKEW, direction);
}

void Antenna_Diagnosis::OnCommand(int id) {
    switch (id) {
        case kStartStop:
            ToggleDiagnosis();
            break;
        case kGoToPosition:
            GoToPosition();
            break;
        case kAzimuthCcw:
        case kAzimuthCw:
            StepAzimuth(id == kAzimuthCw ? +1 : -1);
            break;
        case kElevationUp:
        case kElevationDown:
            StepElevation(id == kElevationUp ? +1 : -1);
            break;
        case kSkewMinus:
        case kSkewPlus:
            StepSkew(id == kSkewPlus ? +1 : -1);
            break;
        default:
            break;
    }
}

void Antenna_Diagnosis::OnTimer(int id) {
    if (id == kLampTimer) {
        DrawDiagnosisLegend();
        DrawDiagnosisLamps(0);
        // Makes this a one-time first draw; a timer left running would turn the lamps grey again
        // on each tick, over any result shown since.
        KillTimer(kLampTimer);
    }
}

}  // namespace orv
