/*
 * Turns a satellite record, its region and the latest unit status into the texts of the target
 * panel, without touching any control or keeping state between calls. ComputeTargetPanel first
 * fills what does not depend on a satellite, then stops with emptied fields if there is none, and
 * otherwise picks a transponder and a local oscillator. Both picks go through ChooseBand, so an
 * automatic tone follows the same receiver flag in each. A setting outside its table yields an
 * empty optional, which is different from an empty string: the first leaves the control alone, the
 * second clears it.
 */
#include "controller/pages/target_panel.h"

#include <array>

#include "base/format.h"
#include "controller/model/controller_data.h"

namespace orv {

namespace {

enum class Band { Low, High };
enum class Polarisation { Vertical, Horizontal };

constexpr std::array<const char*, 4> kVerificationTexts = {"Signal Level", "DVB Lock", "DVB Decode",
                                                           "DSS Decode"};
// The order must agree with ChoosePolarisation: 1 is vertical at 13 V, 2 is horizontal at 18 V.
constexpr std::array<const char*, 3> kPolarisationTexts = {"Auto", "+13V", "+18V"};
constexpr std::array<const char*, 3> kToneTexts = {"Auto", "0kHz", "22kHz"};
constexpr std::array<const char*, 3> kDiseqcTexts = {"Not Use", "Change Band", "Change Satellite"};
// By transponder slot: vertical low, vertical high, horizontal low, horizontal high.
constexpr std::array<const char*, 4> kTransponderLines = {"V(R) LowBand", "V(R) HighBand",
                                                          "H(L) LowBand", "H(L) HighBand"};

// The value is used directly as the index, so a table's order is the meaning of the stored
// setting. With three texts, 2 gives the last one and 3 gives none.
template <size_t N>
std::optional<std::string> TextOf(const std::array<const char*, N>& texts, unsigned value) {
    if (value < N) {
        return std::string(texts[value]);
    }
    return std::nullopt;
}

// Polarisation p: 1 vertical, 2 horizontal, 0 follows the receiver's 18 V. Any other p counts
// as vertical when the tone q is automatic.
Polarisation ChoosePolarisation(unsigned p, const AcuStatus& status) {
    const bool horizontal = p == 2 || (p == 0 && status.receiver_18v != 0);
    return horizontal ? Polarisation::Horizontal : Polarisation::Vertical;
}

// Tone q: 1 low band, 2 high band, 0 follows the receiver's 22 kHz. Any other q counts as low
// when the polarisation is automatic.
Band ChooseBand(unsigned q, const AcuStatus& status) {
    const bool high = q == 2 || (q == 0 && status.receiver_22khz != 0);
    return high ? Band::High : Band::Low;
}

// The transponder slot, or none for a pair of fixed settings outside 1..2.
std::optional<int> ChooseTransponder(unsigned p, unsigned q, const AcuStatus& status) {
    // Only a pair with both settings fixed is refused here. p = 3 with q = 1 gives no slot, while
    // p = 3 with q = 0 goes on and counts as vertical.
    if (p != 0 && q != 0 && (p > 2 || q > 2)) {
        return std::nullopt;
    }
    const Polarisation pol = ChoosePolarisation(p, status);
    const Band band = ChooseBand(q, status);
    // The sum is a slot from 0 to 3 in the order of kTransponderLines. For example p = 2 and q = 0
    // with the 22 kHz tone present gives 2 + 1 = 3, "H(L) HighBand".
    return (pol == Polarisation::Horizontal ? 2 : 0) + (band == Band::High ? 1 : 0);
}

std::optional<uint32_t> LocalOscillator(const RegionRecord& region, unsigned q,
                                        const AcuStatus& status) {
    // LNB type 0 has one oscillator for both bands, so the tone is not looked at and even an
    // out-of-range q gets a frequency.
    if (region.lnb_type == 0) {
        return region.single_lo;
    }
    if (q > 2) {
        return std::nullopt;
    }
    return ChooseBand(q, status) == Band::High ? region.universal_high_lo : region.universal_low_lo;
}

std::string ReceiverLine(const AcuStatus& status) {
    const bool v18 = status.receiver_18v != 0;
    const bool tone = status.receiver_22khz != 0;
    if (tone) {
        return v18 ? "18V   22kHz" : "13V   22kHz";
    }
    return v18 ? "18V    0kHz" : "13V    0kHz";
}

}  // namespace

std::string OrbitalPosition(double longitude, char hemisphere) {
    // Going through c_str() cuts the string at its first zero byte; without it a zero hemisphere
    // would stay in the text as an embedded character.
    return Format(" %3.1f%c", longitude, hemisphere).c_str();
}

std::string ReceiverSummary(const AcuStatus& status) {
    // Exactly 10.0 still reads "Not"; 13.2 without the tone reads "13.2V  0kHz".
    if (status.receiver_voltage <= 10.0) {
        return "Not";
    }
    return Format(status.receiver_22khz != 0 ? "%2.1fV 22kHz" : "%2.1fV  0kHz",
                  status.receiver_voltage);
}

TargetPanelTexts ComputeTargetPanel(const SatelliteRecord* satellite, const RegionRecord& region,
                                    const AcuStatus& status, const std::string& listEntry) {
    TargetPanelTexts texts;
    texts.diseqc = TextOf(kDiseqcTexts, region.diseqc_mode);
    texts.signal = Format("%d", static_cast<int>(status.signal_level));
    texts.receiver = ReceiverLine(status);
    texts.antennaInfoReceiver = ReceiverSummary(status);
    if (satellite == nullptr) {
        for (std::optional<std::string>* field :
             {&texts.targetName, &texts.transponderLine, &texts.frequency, &texts.symbolRate,
              &texts.nid, &texts.verification, &texts.polarisation, &texts.tone,
              &texts.localFrequency}) {
            *field = std::string();
        }
        return texts;
    }
    const SatelliteRecord& s = *satellite;
    const unsigned p = s.polarisation;
    const unsigned q = s.tone;
    texts.targetName = listEntry + OrbitalPosition(s.longitude, s.hemisphere);
    // Without a slot the frequency, symbol rate, NID and transponder line stay unset together, so
    // the panel never mixes values of two transponders from one call.
    if (const std::optional<int> slot = ChooseTransponder(p, q, status)) {
        const Transponder& t = s.transponders[*slot];
        texts.frequency = Format("%d", static_cast<int>(t.frequency));
        texts.symbolRate = Format("%d", static_cast<int>(t.symbol_rate));
        texts.nid = Format("%d", static_cast<int>(t.nid));
        texts.transponderLine = kTransponderLines[*slot];
    }
    texts.verification = TextOf(kVerificationTexts, s.verification);
    texts.polarisation = TextOf(kPolarisationTexts, p);
    texts.tone = TextOf(kToneTexts, q);
    if (const std::optional<uint32_t> lo = LocalOscillator(region, q, status)) {
        texts.localFrequency = Format("%d", static_cast<int>(*lo));
    }
    return texts;
}

bool IsRegionTarget(int target, const RegionRecord& region) {
    // Both upper bounds are needed, since a record's count may exceed the working satellites. With
    // a count of 3, targets 0 to 2 pass and 3 fails.
    return target >= 0 && target < kRegionSatellites && target < region.satellite_count;
}

}  // namespace orv
