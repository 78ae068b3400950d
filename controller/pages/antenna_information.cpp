/*
 * Shows what the unit reported about itself and lets the operator change seven antenna parameters.
 * The Show methods format shared controller data into text and store nothing. SetAntennaParameters
 * goes the other way: it reads the edits, checks all of them, writes the shared AntennaParameters
 * and sends the command. The information fields and the parameter edits are separate sets of
 * controls, and ShowIdle clears just the first.
 */
#include "controller/pages/antenna_information.h"

#include <span>

#include "base/format.h"
#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/pages/input_range.h"
#include "controller/pages/target_panel.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/antenna_information_page.h"

namespace orv {

namespace {

using namespace antenna_information;

// The eleven information fields, drawn in blue.
constexpr int kInformationFields[] = {
    kModel,
    kType,
    kSerialNumber,
    kAntennaSoftwareVersion,
    kAcuSoftwareVersion,
    kLibraryVersion,
    kAntennaPower,
    kAcuPower,
    kReceiver,
    kContinent,
    kRegion,
};

// N is deduced from the record's array, so the span ends with the field and no terminating zero is
// needed to bound the read.
template <size_t N>
std::string FieldAfterSpace(const std::array<char, N>& field) {
    // Appended rather than " " + text: GCC 12 at -O3 reports a false overlap for the latter.
    std::string text = " ";
    text += FieldToUtf8(std::span<const char>(field.data(), N));
    return text;
}

}  // namespace

std::string AntennaKindText(uint8_t kind) {
    switch (kind) {
        case 1:
            return " Sub-Reflector Type";
        case 2:
            return " Gyro Sensor Type";
        default:
            // Kind 7, for example, shows as " 7", with the same leading space as the named kinds.
            return Format(" %d", kind);
    }
}

Antenna_Information::Antenna_Information(PageOwner& owner, Dialog* parent, TimerService* timers)
    : Dialog(kAntennaInformationTemplate, {.parent = parent, .timers = timers}), m_Owner(owner) {
    // The colour is set once here; the methods that fill these fields write text alone.
    for (int id : kInformationFields) {
        SetTextColor(id, kBlue);
    }
}

void Antenna_Information::ShowAntennaInformation(const ControllerData& data) {
    const AntennaInfo& info = data.antenna_info;
    SetText(kType, AntennaKindText(info.kind));
    SetText(kModel, FieldAfterSpace(info.model_name));
    SetText(kSerialNumber, FieldAfterSpace(info.serial_number));
    SetText(kAntennaSoftwareVersion, Format("%1.2f", info.antenna_software_version));
    SetText(kAcuSoftwareVersion, Format("%1.2f", info.acu_software_version));
    SetText(kLibraryVersion, Format("%1.2f", info.library_version));
    SetText(kAntennaPower, Format("%2.2f", info.antenna_power));
    SetText(kAcuPower, Format("%2.2f", info.acu_power));
    // The receiver text is built from the ACU status, not from AntennaInfo, and has its own setter
    // so that it can be refreshed alone.
    SetReceiverText(ReceiverSummary(data.acu_status));
}

void Antenna_Information::ShowContinentAndRegion(const ControllerData& data) {
    const int continent = data.selection.continent;
    SetText(kContinent, continent < kContinentCount ? kContinentLabels[continent] : "");
    const RegionRecord& region = data.Region(continent, data.selection.region);
    SetText(kRegion, FieldToUtf8(region.name));
}

// The edits hold rounded text. A stored el_adjust of 1.234 shows as 1.23, and SetAntennaParameters
// reads that text back, so pressing the button without typing can still change the stored value.
void Antenna_Information::ShowAntennaParameters(const AntennaParameters& p) {
    ReplaceEditText(kTrackingScale, Format("%2.2f", p.tracking_scale));
    ReplaceEditText(kDetectLevelThreshold,
                    Format("%d", static_cast<int>(p.detect_level_threshold)));
    ReplaceEditText(kTrackingLevelThreshold,
                    Format("%d", static_cast<int>(p.tracking_level_threshold)));
    ReplaceEditText(kElAdjust, Format("%2.2f", p.el_adjust));
    ReplaceEditText(kSkewAdjust, Format("%2.2f", p.skew_adjust));
    ReplaceEditText(kSignalLostTime, Format("%d", static_cast<int>(p.signal_lost_time)));
    ReplaceEditText(kAntennaBreakTime, Format("%d", static_cast<int>(p.antenna_break_time)));
}

void Antenna_Information::SetReceiverText(const std::string& text) {
    SetText(kReceiver, text);
}

void Antenna_Information::ShowIdle() {
    // Uses the list that the constructor colours, so an information field added to the page must
    // be added there to be cleared.
    for (int id : kInformationFields) {
        SetText(id, "");
    }
}

void Antenna_Information::SetAntennaParameters() {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    // Text without a leading number reads as 0, which fits every form used here, so an emptied
    // edit sends 0.
    const double trackingScale = TextToDouble(GetText(kTrackingScale));
    const long long detect = TextToInteger(GetText(kDetectLevelThreshold));
    const long long tracking = TextToInteger(GetText(kTrackingLevelThreshold));
    const double elAdjust = TextToDouble(GetText(kElAdjust));
    const double skewAdjust = TextToDouble(GetText(kSkewAdjust));
    const long long signalLost = TextToInteger(GetText(kSignalLostTime));
    const long long antennaBreak = TextToInteger(GetText(kAntennaBreakTime));
    // The integers stay 64-bit until this check. 4294967297 is refused here, but cast to uint32_t
    // first it would become 1 and pass.
    if (!TypedValuesFit(
            m_Owner,
            {{"Tracking Scale", trackingScale, WireForm::Hundredths},
             {"Detect Level Threshold", static_cast<double>(detect), WireForm::Unsigned16},
             {"Tracking Level Threshold", static_cast<double>(tracking), WireForm::Unsigned16},
             {"EL Adjust", elAdjust, WireForm::Signed},
             {"Skew Adjust", skewAdjust, WireForm::Signed},
             {"Signal lost time", static_cast<double>(signalLost), WireForm::Unsigned16},
             {"Antenna Break Time", static_cast<double>(antennaBreak), WireForm::Unsigned16}})) {
        return;
    }
    // Stored together after the check and before the send, so a refusal leaves all seven shared
    // parameters as they were.
    AntennaParameters& p = m_Owner.Data().antenna_parameters;
    p.tracking_scale = trackingScale;
    p.detect_level_threshold = static_cast<uint32_t>(detect);
    p.tracking_level_threshold = static_cast<uint32_t>(tracking);
    p.el_adjust = elAdjust;
    p.skew_adjust = skewAdjust;
    p.signal_lost_time = static_cast<uint32_t>(signalLost);
    p.antenna_break_time = static_cast<uint32_t>(antennaBreak);
    SendPageCommand(m_Owner, SET_ANTENNA_PARAMETERS);
}

void Antenna_Information::OnCommand(int id) {
    if (id == kSetParameters) {
        SetAntennaParameters();
    }
}

}  // namespace orv
