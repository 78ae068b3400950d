// The target satellite panel of the main window: which satellite the antenna searches for or
// tracks, the transponder it uses, the LNB and DiSEqC settings, signal and receiver state.
#pragma once

#include <optional>
#include <string>

#include "controller/model/controller_data_fwd.h"

namespace orv {

// The panel's texts. An empty optional leaves its control as it is.
struct TargetPanelTexts {
    std::optional<std::string> targetName;       // 1091
    std::optional<std::string> transponderLine;  // 1087
    std::optional<std::string> frequency;        // 1088
    std::optional<std::string> symbolRate;       // 1089
    std::optional<std::string> nid;              // 1090
    std::optional<std::string> verification;     // 1052
    std::optional<std::string> polarisation;     // 1050
    std::optional<std::string> tone;             // 1054
    std::optional<std::string> diseqc;           // 1051
    std::optional<std::string> localFrequency;   // 1042
    std::string signal;                          // 1043
    std::string receiver;                        // 1053
    std::string antennaInfoReceiver;             // 1079 of the Antenna information page
    bool operator==(const TargetPanelTexts&) const = default;
};

// The panel for satellite `satellite` of region `region`, or for no target (null: the target
// index names no satellite of the region; the satellite's fields are then emptied, so that
// nothing of an earlier target or region stays on show). `listEntry` is the text of the
// target's entry in the satellite list (empty when the list has none).
TargetPanelTexts ComputeTargetPanel(const SatelliteRecord* satellite, const RegionRecord& region,
                                    const AcuStatus& status, const std::string& listEntry);

// Whether target index `target` names a satellite of `region`: 0 <= target < its satellite
// count (at most the 20 working satellites). Working satellites at or beyond the count are
// left over from an earlier region.
bool IsRegionTarget(int target, const RegionRecord& region);

// A satellite's orbital position as the panel and the satellite list show it: " %3.1f%c"
// (" 19.2E"); a zero hemisphere byte ends the text.
std::string OrbitalPosition(double longitude, char hemisphere);

// What the receiver sends to the LNB, as the Antenna information page's "RECEIVER" shows it:
// "Not" up to 10.0 V, else the voltage and the tone.
std::string ReceiverSummary(const AcuStatus& status);

}  // namespace orv
