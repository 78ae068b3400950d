// Page 131 "Set GPS and Antenna Angle Calculation": the antenna's GPS position and link lamps,
// the satellite list of the angle calculation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "platform/dialog.h"

namespace orv {

class Set_GPS : public Dialog {
  public:
    Set_GPS(Dialog* parent, TimerService* timers);

    // The rectangle of the "GPS Link" lamp; "GPS Not Link" stands 88 pixels to its right.
    void SetLampRect(const Rect& rect) { m_LampRect = rect; }

    // Writes the region's GPS position into the "Antenna GPS" fields.
    void ShowGpsPosition(const RegionRecord& region);
    // Refills the calculation's satellite list and selects the target (-1: none).
    void FillSatelliteList(const std::vector<std::string>& names, int target);
    // Lights "GPS Link" blue for state 1, "GPS Not Link" red for state 2; grey otherwise.
    void DrawGpsLinkLamps(uint8_t state);

    // Lamp slots of the two GPS lamps.
    static constexpr int kLinkLampSlot = 0;
    static constexpr int kNotLinkLampSlot = 1;

  protected:
    void OnTimer(int id) override;

  private:
    Rect m_LampRect;
};

}  // namespace orv
