// Page 137 "Antenna Information and Set Antenna Parameters": what the ACU reported about the
// antenna and receiver, and the antenna parameters of the current region.
#pragma once

#include <string>

#include "controller/model/controller_data.h"
#include "platform/dialog.h"

namespace orv {

class Antenna_Information : public Dialog {
  public:
    Antenna_Information(Dialog* parent, TimerService* timers);

    void ShowAntennaInformation(const ControllerData& data);
    // The continent's label and the current region's name.
    void ShowContinentAndRegion(const ControllerData& data);
    void ShowAntennaParameters(const AntennaParameters& parameters);
    // The "RECEIVER" value: what the receiver sends to the LNB.
    void SetReceiverText(const std::string& text);
};

}  // namespace orv
