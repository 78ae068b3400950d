// The main window's painted indicators: the serial indicator beside the port list (drawn by the
// connection panel), the antenna connect indicator and the six antenna status rows. Their looks as
// pure functions of the state they show; the main window keeps them as lamps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controller/protocol/controller_actions.h"
#include "platform/dialog.h"

namespace orv {

// Lamp slots of the main window.
constexpr int kSerialLampSlot = 0;
constexpr int kConnectLampSlot = 1;
constexpr int kFirstStatusLampSlot = 2;  // rows 0..5 in slots 2..7
constexpr int kStatusRowCount = 6;
constexpr int kStatusRowSpacing = 25;  // pixels between status rows

// Where each indicator stands: the placeholder control's size, at a fixed pixel position of the
// main window's client area.
struct IndicatorPlacement {
    int placeholderId;
    int x, y;
};
constexpr IndicatorPlacement kSerialIndicatorPlacement{1038, 190, 38};
constexpr IndicatorPlacement kConnectIndicatorPlacement{1012, 150, 325};
constexpr IndicatorPlacement kStatusIndicatorPlacement{1011, 150, 350};
// The lamp anchors of two pages, moved in the same way (the pages draw those lamps).
constexpr IndicatorPlacement kGpsLampPlacement{1049, 33, 33};
constexpr IndicatorPlacement kDiagnosisLampPlacement{1050, 35, 73};

// The placeholder's client rectangle (0, 0, width, height) moved to the placement.
Rect PlaceIndicator(const Rect& placeholder, const IndicatorPlacement& placement);

// Idle grey, alert red, answered blue.
Lamp ConnectIndicatorLamp(const Rect& rect, ConnectIndicator state);
// Rows for antenna state: 2..5 light rows 0..3 blue, 6 lights row 4 red, 7 lights row 5 blue.
std::array<Lamp, kStatusRowCount> StatusIndicatorLamps(const Rect& row0, uint8_t antennaState);

}  // namespace orv
