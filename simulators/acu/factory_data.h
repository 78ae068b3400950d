// The data an emulated ACU starts with and returns to after a factory setting.
#pragma once

#include "simulators/acu/acu_records.h"

namespace orv::acusim {

// Regions of all six continents and a library of satellites; the current region is
// Europe / "WEST EUROPE" with five satellites, tracking the first.
AcuData FactoryAcuData();
AntennaIdentity FactoryIdentity();
ReceiverState FactoryReceiver();
LcdTexts FactoryLcdTexts();
// The first three together.
UnitState FactoryUnit();

}  // namespace orv::acusim
