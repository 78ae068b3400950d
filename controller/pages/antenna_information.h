// Page 137 "Antenna Information and Set Antenna Parameters": what the ACU reported about the
// antenna and receiver, and the antenna parameters of the current region.
#pragma once

#include <string>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/page_owner.h"
#include "platform/dialog.h"

namespace orv {

class Antenna_Information : public Dialog {
  public:
    Antenna_Information(PageOwner& owner, Dialog* parent, TimerService* timers);

    // AntennaInfo and the receiver state into the information fields.
    void ShowAntennaInformation(const ControllerData& data);
    // The continent's label and the current region's name.
    void ShowContinentAndRegion(const ControllerData& data);
    void ShowAntennaParameters(const AntennaParameters& parameters);
    // The "RECEIVER" value: what the receiver sends to the LNB.
    void SetReceiverText(const std::string& text);
    // No unit: every information field empty, as before the first connect. The parameter edits
    // keep the operator's values.
    void ShowIdle();

    // "Set Parameters": the seven edits into AntennaParameters and SET_ANTENNA_PARAMETERS.
    void SetAntennaParameters();

  protected:
    void OnCommand(int id) override;

  private:
    PageOwner& m_Owner;
};

// The "Antenna Type" text of an antenna kind; a kind without a name shows its number.
std::string AntennaKindText(uint8_t kind);

}  // namespace orv
