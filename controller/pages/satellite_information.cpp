/*
 * Edits one satellite record, the LNB settings and the DiSEqC mode, and sends them with three
 * separate commands. Selecting a list entry copies a record from EditSatellites into the controls
 * and its radio choices into the shared edit_selections. Clicks on those radio buttons then change
 * edit_selections and send nothing. The edit button collects the typed text and the held choices,
 * checks the numbers, writes the record and sends it.
 */
#include "controller/pages/satellite_information.h"

#include <array>
#include <span>

#include "base/format.h"
#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/model/space_padded.h"
#include "controller/pages/input_range.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/satellite_information_page.h"

namespace orv {

namespace {

using namespace satellite_information;

constexpr int kVerificationCount = 4;
constexpr int kPolarisationCount = 3;
constexpr int kToneCount = 3;
constexpr int kDiseqcCount = 3;

// The transponder edits in record order; per transponder frequency, symbol rate, NID.
struct TransponderRow {
    std::array<int, 3> ids;
    std::array<const char*, 3> fields;  // as the operator is told about them
};
// Row t must match transponders[t] and column f must match kTransponderFields[f], because the
// loops below index both with the same numbers. For example, ids[1] of row 0 is the vertical
// low-band symbol rate, kept in transponders[0].symbol_rate.
constexpr std::array<TransponderRow, 4> kTransponderRows = {{
    {{kVerticalLowFrequency, kVerticalLowSymbolRate, kVerticalLowNid},
     {"Vertical / RHCP LowBand Freq.", "Vertical / RHCP LowBand Symbol",
      "Vertical / RHCP LowBand NID"}},
    {{kVerticalHighFrequency, kVerticalHighSymbolRate, kVerticalHighNid},
     {"Vertical / RHCP HighBand Freq.", "Vertical / RHCP HighBand Symbol",
      "Vertical / RHCP HighBand NID"}},
    {{kHorizontalLowFrequency, kHorizontalLowSymbolRate, kHorizontalLowNid},
     {"Horizontal / LHCP LowBand Freq.", "Horizontal / LHCP LowBand Symbol",
      "Horizontal / LHCP LowBand NID"}},
    {{kHorizontalHighFrequency, kHorizontalHighSymbolRate, kHorizontalHighNid},
     {"Horizontal / LHCP HighBand Freq.", "Horizontal / LHCP HighBand Symbol",
      "Horizontal / LHCP HighBand NID"}},
}};

constexpr std::array<uint32_t Transponder::*, 3> kTransponderFields = {
    &Transponder::frequency, &Transponder::symbol_rate, &Transponder::nid};

// `id` is the button `first + value` of a group of `count`.
bool InGroup(int id, int first, int count) {
    return id >= first && id < first + count;
}

}  // namespace

Satellite_Information::Satellite_Information(PageOwner& owner, Dialog* parent, TimerService* timers)
    : Dialog(kSatelliteInformationTemplate, {.parent = parent, .timers = timers}), m_Owner(owner) {
    // Checks the first button of each group on the page; edit_selections and lnb_edit are not
    // written here.
    for (int first : {kVerificationFirst, kPolarisationFirst, kToneFirst, kSingleBandLnb}) {
        Check(first, true);
    }
}

void Satellite_Information::FillSatelliteList(const std::vector<std::string>& names, int selected) {
    // Without the reset, a second fill would append to the old names. The list position is later
    // used as the index into EditSatellites, so names must come in record order.
    ResetContent(kSatelliteList);
    for (const std::string& name : names) {
        AddString(kSatelliteList, name);
    }
    SetCurSel(kSatelliteList, selected);
}

void Satellite_Information::CheckRadio(int first, int count, unsigned value) {
    for (int i = 0; i < count; ++i) {
        Check(first + i, static_cast<unsigned>(i) == value);
    }
}

void Satellite_Information::EnableLnbFields(bool singleBand) {
    EnableControl(kSingleLocalFrequency, singleBand);
    EnableControl(kUniversalLocalFrequencies, !singleBand);
}

void Satellite_Information::ShowSatelliteForEdit(int index) {
    // An index of -1, no selection, ends here and leaves the page and edit_selections as they
    // were.
    if (index < 0 || index >= kRegionSatellites) {
        return;
    }
    ControllerData& data = m_Owner.Data();
    const SatelliteRecord& s = data.EditSatellites[index];
    ReplaceEditText(kName, FieldToUtf8(std::span<const char>(s.name.data(), kSatelliteNameLength)));
    ReplaceEditText(kLongitude, Format("%3.1f", s.longitude));
    // Any byte other than 'E' shows as the second entry, and the next edit would store it as 'W'.
    SetCurSel(kHemisphere, s.hemisphere == 'E' ? 0 : 1);
    for (size_t t = 0; t < kTransponderRows.size(); ++t) {
        for (size_t f = 0; f < kTransponderFields.size(); ++f) {
            ReplaceEditText(
                kTransponderRows[t].ids[f],
                Format("%d", static_cast<int>(s.transponders[t].*kTransponderFields[f])));
        }
    }
    CheckRadio(kVerificationFirst, kVerificationCount, s.verification);
    CheckRadio(kPolarisationFirst, kPolarisationCount, s.polarisation);
    CheckRadio(kToneFirst, kToneCount, s.tone);
    // EditSatelliteInformation takes the choices from here, not from the buttons. Without this
    // copy, the previous satellite's choices would be written into this record. A value outside
    // its group checks no button but is still carried through until a button is clicked.
    data.edit_selections.verification = s.verification;
    data.edit_selections.polarisation = s.polarisation;
    data.edit_selections.tone = s.tone;
    // The DiSEqC mode comes from lnb_edit and not from the record, so it doesn't change with the
    // satellite selected.
    CheckRadio(kDiseqcIndicatorFirst, kDiseqcCount, data.lnb_edit.diseqc_mode);
}

// An LNB type other than 0 or 1 checks neither button and leaves the enabling as it was.
void Satellite_Information::ShowLnbSettings() {
    const LnbEdit& lnb = m_Owner.Data().lnb_edit;
    Check(kSingleBandLnb, lnb.lnb_type == 0);
    Check(kUniversalLnb, lnb.lnb_type == 1);
    if (lnb.lnb_type <= 1) {
        EnableLnbFields(lnb.lnb_type == 0);
    }
    ReplaceEditText(kSingleLocalFrequency, Format("%d", static_cast<int>(lnb.single_lo)));
    SetText(kUniversalLocalFrequencies, Format("%d/%d", static_cast<int>(lnb.universal_low_lo),
                                               static_cast<int>(lnb.universal_high_lo)));
}

void Satellite_Information::EditSatelliteInformation() {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    const int index = GetCurSel(kSatelliteList);
    if (index < 0 || index >= kRegionSatellites) {
        return;  // an empty list: nothing to edit
    }
    const double longitude = TextToDouble(GetText(kLongitude));
    // Holds the typed numbers until all of them have passed; the record is written after the last
    // check, so a refusal leaves it whole.
    std::array<std::array<long long, 3>, 4> numbers{};
    for (size_t t = 0; t < kTransponderRows.size(); ++t) {
        for (size_t f = 0; f < kTransponderFields.size(); ++f) {
            numbers[t][f] = TextToInteger(GetText(kTransponderRows[t].ids[f]));
        }
    }
    // Tenths runs from 0.0 to 6553.5, so -19.2 is refused; west is given by the hemisphere list
    // instead.
    if (!TypedValuesFit(m_Owner, {{"Longitude", longitude, WireForm::Tenths}})) {
        return;
    }
    for (size_t t = 0; t < kTransponderRows.size(); ++t) {
        for (size_t f = 0; f < kTransponderFields.size(); ++f) {
            const TypedValue typed{kTransponderRows[t].fields[f],
                                   static_cast<double>(numbers[t][f]), WireForm::Unsigned16};
            // Checked one at a time in record order, so the operator gets a message for the first
            // misfit and no more.
            if (!TypedValuesFit(m_Owner, {typed})) {
                return;
            }
        }
    }

    ControllerData& data = m_Owner.Data();
    data.edit_selections.edit_index = static_cast<uint8_t>(index);
    SatelliteRecord& s = data.EditSatellites[index];
    // The record holds Latin-1, where a character takes one byte, so the length limit counts
    // characters.
    const std::string name = Utf8ToLatin1(GetText(kName));
    CopySpacePadded(name, std::span(s.name).first(kSatelliteNameLength));
    s.longitude = longitude;
    // No selection (-1) also counts as 'W'.
    s.hemisphere = GetCurSel(kHemisphere) != 0 ? 'W' : 'E';
    for (size_t t = 0; t < kTransponderRows.size(); ++t) {
        for (size_t f = 0; f < kTransponderFields.size(); ++f) {
            // The check has limited each number to 0..65535, so this cast loses nothing.
            s.transponders[t].*kTransponderFields[f] = static_cast<uint32_t>(numbers[t][f]);
        }
    }
    s.verification = data.edit_selections.verification;
    s.polarisation = data.edit_selections.polarisation;
    s.tone = data.edit_selections.tone;
    SendPageCommand(m_Owner, EDIT_SATELLITE);
}

void Satellite_Information::SetLocalFrequency() {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    // The LNB type is not read from the buttons: the value in lnb_edit, which OnCommand sets on a
    // click, decides whether the frequency is checked.
    LnbEdit& lnb = m_Owner.Data().lnb_edit;
    const long long singleLo = TextToInteger(GetText(kSingleLocalFrequency));
    // The request carries the single-band oscillator only for a single-band LNB; otherwise the
    // (disabled) edit's value stays at home and needs no check.
    if (lnb.lnb_type == 0 &&
        !TypedValuesFit(m_Owner, {{"Single Band Local Frequency", static_cast<double>(singleLo),
                                   WireForm::Unsigned16}})) {
        return;
    }
    lnb.single_lo = static_cast<uint32_t>(singleLo);
    SendPageCommand(m_Owner, SET_LOCAL_FREQUENCY);
}

void Satellite_Information::SetDiseqcMode(int mode) {
    if (!PassesSetupModeGuard(m_Owner)) {
        return;
    }
    // The indicators are a separate group from the command buttons. They move after the guard, so
    // a refused press leaves the old mode showing.
    CheckRadio(kDiseqcIndicatorFirst, kDiseqcCount, static_cast<unsigned>(mode));
    m_Owner.Data().lnb_edit.diseqc_mode = static_cast<uint8_t>(mode);
    SendPageCommand(m_Owner, SET_DISEQC);
}

void Satellite_Information::OnCommand(int id) {
    SatelliteEditSelections& selections = m_Owner.Data().edit_selections;
    if (id == kEditSatelliteInformation) {
        EditSatelliteInformation();
    } else if (id == kSetLocalFrequency) {
        SetLocalFrequency();
    } else if (id >= kDiseqcNotUse && id <= kDiseqcChangeSatellite) {
        // The mode is the distance from the first button: an id two above kDiseqcNotUse gives mode
        // 2.
        SetDiseqcMode(id - kDiseqcNotUse);
    } else if (id == kSingleBandLnb || id == kUniversalLnb) {
        // Choosing a type sends nothing; it is kept for SetLocalFrequency.
        m_Owner.Data().lnb_edit.lnb_type = id == kUniversalLnb ? 1 : 0;
        EnableLnbFields(id == kSingleBandLnb);
    } else if (InGroup(id, kVerificationFirst, kVerificationCount)) {
        // This choice and the two below wait for the edit button; selecting another satellite
        // first replaces them.
        selections.verification = static_cast<uint8_t>(id - kVerificationFirst);
    } else if (InGroup(id, kPolarisationFirst, kPolarisationCount)) {
        selections.polarisation = static_cast<uint8_t>(id - kPolarisationFirst);
    } else if (InGroup(id, kToneFirst, kToneCount)) {
        selections.tone = static_cast<uint8_t>(id - kToneFirst);
    }
}

void Satellite_Information::OnSelectionChange(int id) {
    // The hemisphere list needs no handling here, because it is read when the edit button is
    // pressed.
    if (id == kSatelliteList) {
        ShowSatelliteForEdit(GetCurSel(kSatelliteList));
    }
}

}  // namespace orv
