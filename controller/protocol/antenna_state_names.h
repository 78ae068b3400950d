// The antenna states the main window's status lamps show, by the lamp's caption.
#pragma once

#include <cstdint>

namespace orv {

// "Antenna Initialize" (2) to "Antenna Diagonis" (7); "" for a state no lamp shows.
const char* AntennaStateLampName(uint8_t antennaState);

}  // namespace orv
