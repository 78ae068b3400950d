// Default data uploaded by the controller (DATA_UPDATE_* and DATA_LOAD_*): collected while the
// upload runs and merged into the ACU's data when its end request arrives.
#pragma once

#include <optional>

#include "simulators/acu/acu_records.h"
#include "simulators/acu/payload_codec.h"

namespace orv::acusim {

class DataUpload {
  public:
    // DATA_UPDATE_BEGIN: forgets anything collected before and keeps the header.
    void Begin(const UpdateHeader& header);
    void AddRegion(const RegionBlock& block);
    void AddSatellite(const SatelliteEntry& satellite);

    // Merges what was collected into `data` and starts empty again. Regions and satellites
    // replace those with the same key; each continent's region count grows to cover the header's
    // count and the highest region received; a header's data id is taken. The current region
    // becomes the header's selected region when `data` holds it, and otherwise stays. A region
    // whose target index lies beyond its satellites tracks its first one. Returns true when the
    // current region or one of its satellites changed.
    bool CommitInto(AcuData& data);

  private:
    std::optional<UpdateHeader> m_Header;
    std::map<RegionKey, RegionEntry> m_Regions;
    std::map<uint8_t, SatelliteEntry> m_Satellites;
};

}  // namespace orv::acusim
