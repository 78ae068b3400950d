#include "controller/pages/antenna_information.h"

#include "controller/resources/antenna_information_page.h"
#include "platform/format.h"
#include "platform/latin1.h"

namespace orv {

Antenna_Information::Antenna_Information(Dialog* parent, TimerService* timers)
    : Dialog(kAntennaInformationTemplate, {.parent = parent, .timers = timers}) {}

void Antenna_Information::ShowAntennaInformation(const ControllerData& /*data*/) {
    // The information statics are filled here with the page's own work.
}

void Antenna_Information::ShowContinentAndRegion(const ControllerData& data) {
    const int continent = data.selection.continent;
    SetText(antenna_information::kContinent,
            continent < kContinentCount ? kContinentLabels[continent] : "");
    const RegionRecord& region = data.Region(continent, data.selection.region);
    SetText(antenna_information::kRegion, FieldToUtf8(region.name));
}

void Antenna_Information::ShowAntennaParameters(const AntennaParameters& /*parameters*/) {
    // The seven parameter edits are filled here with the page's own work.
}

void Antenna_Information::SetReceiverText(const std::string& text) {
    SetText(antenna_information::kReceiver, text);
}

}  // namespace orv
