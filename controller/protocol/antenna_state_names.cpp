#include "controller/protocol/antenna_state_names.h"

#include <array>

namespace orv {

const char* AntennaStateLampName(uint8_t antennaState) {
    // The captions beside the six status lamps, top to bottom, lit by states 2 to 7.
    static constexpr std::array<const char*, 6> kLampNames = {
        "Antenna Initialize", "Satellite Search",     "Satellite Tracking",
        "Antenna Break",      "Antenna Stop / Setup", "Antenna Diagonis"};
    constexpr uint8_t kFirstLitState = 2;
    if (antennaState < kFirstLitState || antennaState >= kFirstLitState + kLampNames.size()) {
        return "";
    }
    return kLampNames[antennaState - kFirstLitState];
}

}  // namespace orv
