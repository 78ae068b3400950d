/*
 * Keeps one fixed table of antenna states, handed out whole for a legend or searched for a single
 * state.
 */
#include "controller/monitor/antenna_state_bands.h"

#include <array>

namespace orv {

namespace {

constexpr std::array<StateBand, 6> kBands = {{
    {2, "Initialize", {255, 240, 170}},
    {3, "Search", {255, 210, 150}},
    {4, "Tracking", {190, 240, 190}},
    {5, "Break", {255, 185, 185}},
    {6, "Stop/Setup", {215, 215, 215}},
    {7, "Diagnosis", {190, 215, 255}},
}};

}  // namespace

// The span views the static table, so it never dangles.
std::span<const StateBand> StateBands() {
    return kBands;
}

std::optional<StateBand> BandOf(uint8_t antennaState) {
    for (const StateBand& band : kBands) {
        if (band.state == antennaState) {
            return band;
        }
    }
    return std::nullopt;
}

}  // namespace orv
