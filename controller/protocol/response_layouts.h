// Decoders of the ACU's data-carrying answers: each stores its payload into ControllerData.
// Positions beyond the frame's length read as 0 (PayloadView), so a short frame stores zeros.
// Nothing from the ACU is stored outside a table.
#pragma once

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/acu_frame.h"

namespace orv {

// ANTENNA_INFO (2): AntennaInfo and the receiver fields of AcuStatus.
void StoreAntennaInfo(const PayloadView& payload, ControllerData& data);

// REGION_INFO (3): Selection (continent, region, target index), the continent's region count
// and the RegionRecord it names. Returns false and stores nothing when the continent is above 5
// or the region above 99. A satellite count above 20 keeps the first 20 numbers; the fields
// after the list are read where the frame's own count puts them. A region count above 100 is
// stored as 100, a target index of 20 or more as 0.
bool StoreRegionInfo(const PayloadView& payload, ControllerData& data);

// SATELLITE_INFO (4): WorkingSatellites[i]; an index not below the download's satellite count
// (or beyond the table) is stored at 0.
void StoreSatelliteInfo(const PayloadView& payload, ControllerData& data);

// STATUS (14): target index, AcuStatus and the current region's GPS position.
void StoreStatus(const PayloadView& payload, ControllerData& data);

// SETUP_MODE (16): antenna state and position.
void StoreSetupModeStatus(const PayloadView& payload, ControllerData& data);

// LCD_READ_1..5 (38..42): the block of LcdDisplayData that the code carries. Other codes: nothing.
void StoreLcdBlock(const PayloadView& payload, ControllerData& data);

}  // namespace orv
