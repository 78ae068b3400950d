// Page 131 "Set GPS and Antenna Angle Calculation": the antenna's GPS position and link lamps,
// and the pointing angles of a satellite from the antenna's or a typed position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/page_owner.h"
#include "platform/dialog.h"

namespace orv {

class Set_GPS : public Dialog {
  public:
    Set_GPS(PageOwner& owner, Dialog* parent, TimerService* timers);

    // The rectangle of the "GPS Link" lamp; "GPS Not Link" stands 88 pixels to its right.
    void SetLampRect(const Rect& rect) { m_LampRect = rect; }

    // Writes the region's GPS position into the "Antenna GPS" fields.
    void ShowGpsPosition(const RegionRecord& region);
    // Refills the calculation's satellite list and selects entry `selected` (-1: none).
    void FillSatelliteList(const std::vector<std::string>& names, int selected);
    // The orbital position of working satellite `index` into the satellite longitude fields.
    void ShowSatelliteLongitude(int index);
    // Lights "GPS Link" blue for state 1, "GPS Not Link" red for state 2; grey otherwise.
    void DrawGpsLinkLamps(uint8_t state);

    // The six calculation inputs from the antenna's GPS fields or the typed region position.
    void ReadAntennaGpsInputs();
    void ReadRegionGpsInputs();
    // Computes the angles from the inputs and shows them.
    void CalculateAntennaAngles();

    // Lamp slots of the two GPS lamps.
    static constexpr int kLinkLampSlot = 0;
    static constexpr int kNotLinkLampSlot = 1;

  protected:
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;
    void OnTimer(int id) override;

  private:
    void ReadSatelliteInput();

    PageOwner& m_Owner;
    Rect m_LampRect;
};

}  // namespace orv
