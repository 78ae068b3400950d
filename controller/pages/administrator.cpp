/*
 * Shows one working satellite of the current region and lets the operator change which region is
 * current. The owner supplies the controller data and the actions, and the page keeps no copy of
 * either. A pick in the continent or region list is written to the shared selection and then
 * handed to RefreshRegion, while a pick in the satellite list only redraws the view. List rows
 * serve directly as table indices, so the lists must be filled in table order.
 */
#include "controller/pages/administrator.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/format.h"
#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/refresh.h"
#include "controller/resources/administrator_page.h"

namespace orv {

namespace {

using namespace administrator;

constexpr Rgb kDarkBlue{0, 0, 125};

constexpr std::array<const char*, 4> kVerificationTexts = {"AGC Level", "DVB Lock", "DVB Decode",
                                                           "DSS Decode"};
constexpr std::array<const char*, 3> kPolarisationTexts = {"Pol Auto", "Only 13V", "Only 18V"};
constexpr std::array<const char*, 3> kToneTexts = {"Tone Auto", "Only 0kHz", "Only 22kHz"};
constexpr std::array<const char*, 3> kDiseqcTexts = {"Not Use", "Change Band", "Change Satellite"};

// Settings index the text table directly: polarisation 1 gives "Only 13V", while 3 is past the
// three entries and shows as "3". The bound comes from the array's size, so a text added at the
// end needs no change here.
template <size_t N>
std::string NameOrNumber(const std::array<const char*, N>& texts, uint8_t value) {
    return value < N ? std::string(texts[value]) : Format("%d", value);
}

// Indexed by the transponder's position in the satellite record, so this order must match the
// record's, and there must be a field for each transponder.
constexpr int kTransponderFields[] = {kVerticalLowBand, kVerticalHighBand, kHorizontalLowBand,
                                      kHorizontalHighBand};

}  // namespace

std::string VerificationViewText(uint8_t verification) {
    return NameOrNumber(kVerificationTexts, verification);
}
std::string PolarisationViewText(uint8_t polarisation) {
    return NameOrNumber(kPolarisationTexts, polarisation);
}
std::string ToneViewText(uint8_t tone) {
    return NameOrNumber(kToneTexts, tone);
}
std::string DiseqcViewText(uint8_t mode) {
    return NameOrNumber(kDiseqcTexts, mode);
}

// The owner is held by reference and must outlive the page. The colour loop covers every id from
// kLnbInformation to kDiseqc, so it depends on how those ids are numbered.
Administrator::Administrator(PageOwner& owner, Dialog* parent, TimerService* timers)
    : Dialog(kAdministratorTemplate, {.parent = parent, .timers = timers}), m_Owner(owner) {
    for (int id = kLnbInformation; id <= kDiseqc; ++id) {
        SetTextColor(id, kDarkBlue);
    }
}

void Administrator::ShowAdminRegionCombos(int continent, const RegionRecord& region) {
    EnableControl(kContinentList, false);
    EnableControl(kRegionList, false);
    ResetContent(kContinentList);
    ResetContent(kRegionList);
    // An unknown continent still gets one empty entry, so selecting row 0 has a row to land on.
    const bool known = continent >= 0 && continent < kContinentCount;
    AddString(kContinentList, known ? FieldToUtf8(kContinentNames[continent]) : "");
    SetCurSel(kContinentList, 0);
    AddString(kRegionList, FieldToUtf8(region.name));
    SetCurSel(kRegionList, 0);
}

// Rows count from 0 and labels from 1: row 0 reads "  1 ". ShowRegionSatellite uses the row, not
// the label, as its index.
void Administrator::FillAdminSatelliteList(int satelliteCount) {
    ResetContent(kSatelliteList);
    for (int i = 0; i < satelliteCount; ++i) {
        InsertString(kSatelliteList, i, Format(" %2d ", i + 1));
    }
}

void Administrator::SelectAdminSatellite(int index) {
    SetCurSel(kSatelliteList, index);
}

// Reads the row from the satellite list, so the list must be filled and a row selected first. A
// row outside the working table leaves the old texts standing.
void Administrator::ShowRegionSatellite(const ControllerData& data) {
    const int s = GetCurSel(kSatelliteList);
    if (s < 0 || s >= kRegionSatellites) {
        return;
    }
    const SatelliteRecord& a = data.WorkingSatellites[s];
    SetText(kIndex, Format("%3d ", a.number));
    SetText(kName, "  " + FieldToUtf8(std::span<const char>(a.name.data(), kSatelliteNameLength)));
    std::string longitude = Format(" %3.1f", a.longitude);
    // With 19.2 and hemisphere 'E' the text is " 19.2E " and a line break; a zero hemisphere
    // leaves the number alone, keeping a NUL out of the text.
    if (a.hemisphere != 0) {
        longitude += Latin1ToUtf8(std::string(1, a.hemisphere)) + " \r\n";
    }
    SetText(kLongitude, longitude);
    for (size_t t = 0; t < a.transponders.size(); ++t) {
        const Transponder& tp = a.transponders[t];
        SetText(kTransponderFields[t],
                Format("%5d  %5d  %5d", static_cast<int>(tp.frequency),
                       static_cast<int>(tp.symbol_rate), static_cast<int>(tp.nid)));
    }
    SetText(kVerification, VerificationViewText(a.verification));
    SetText(kPolarisation, PolarisationViewText(a.polarisation));
    SetText(kTone, ToneViewText(a.tone));
    // DiSEqC mode and LNB line belong to the region, so they are the same whichever satellite is
    // picked.
    const RegionRecord& region = data.Region(data.selection.continent, data.selection.region);
    SetText(kDiseqc, DiseqcViewText(region.diseqc_mode));
    SetLnbLine(AdminLnbLine(region));
}

void Administrator::SetLnbLine(const std::string& text) {
    SetText(kLnbInformation, text);
}

// These are row numbers. After ShowAdminRegionCombos each list has a single row, so they no longer
// tell which continent and region are current.
AdminListSelection Administrator::ListSelection() const {
    return {GetCurSel(kContinentList), GetCurSel(kRegionList)};
}

void Administrator::ContinentSelected() {
    const int continent = GetCurSel(kContinentList);
    if (continent < 0 || continent >= kContinentCount) {
        return;
    }
    ControllerData& data = m_Owner.Data();
    data.selection.continent = static_cast<uint8_t>(continent);
    ResetContent(kRegionList);
    // The count comes from the data, so it is capped at the size of the region table before it is
    // used as a loop bound.
    const int regions =
        std::min<int>(data.default_data.regions_per_continent[continent], kRegionsPerContinent);
    for (int r = 0; r < regions; ++r) {
        AddString(kRegionList, FieldToUtf8(data.Region(continent, r).name));
    }
    SetCurSel(kRegionList, 0);
    // The old region index belonged to the previous continent. It is reset before RefreshRegion,
    // which is given the same data and so finds continent and region already matching.
    data.selection.region = 0;
    RefreshRegion(0, data, m_Owner.Actions());
}

// The row equals the region's index because ContinentSelected adds the regions in order from 0.
// The range check comes before the cast, so -1 cannot turn into 255.
void Administrator::RegionSelected() {
    const int region = GetCurSel(kRegionList);
    if (region < 0 || region >= kRegionsPerContinent) {
        return;
    }
    ControllerData& data = m_Owner.Data();
    data.selection.region = static_cast<uint8_t>(region);
    RefreshRegion(region, data, m_Owner.Actions());
}

void Administrator::OnCommand(int id) {
    switch (id) {
        case kLcdDisplayFont:
            m_Owner.ShowLcdFontPage();
            break;
        case kLoadFactoryData:
            m_Owner.LoadFactoryData();
            break;
        case kUpdateFactoryData:
            // Without a connection the button does nothing; the other two commands go to the owner
            // unconditionally.
            if (m_Owner.Data().connected) {
                m_Owner.UpdateFactoryData();
            }
            break;
        default:
            break;
    }
}

void Administrator::OnSelectionChange(int id) {
    if (id == kContinentList) {
        ContinentSelected();
    } else if (id == kRegionList) {
        RegionSelected();
    } else if (id == kSatelliteList) {
        ShowRegionSatellite(m_Owner.Data());
    }
}

}  // namespace orv
