/*
 * Collects an upload in maps of its own, so the ACU's data stay untouched until the commit merges
 * everything at once. The commit also reports whether the region in use was affected.
 */
#include "simulators/acu/data_upload.h"

#include <algorithm>

namespace orv::acusim {

void DataUpload::Begin(const UpdateHeader& header) {
    *this = DataUpload();
    m_Header = header;
}

void DataUpload::AddRegion(const RegionBlock& block) {
    RegionEntry region = block.region;
    if (region.targetIndex >= region.satelliteNumbers.size()) {
        region.targetIndex = 0;
    }
    m_Regions[block.key] = std::move(region);
}

void DataUpload::AddSatellite(const SatelliteEntry& satellite) {
    if (satellite.number != 0) {  // numbers start at 1; 0 names no satellite
        m_Satellites[satellite.number] = satellite;
    }
}

bool DataUpload::CommitInto(AcuData& data) {
    const RegionKey before = data.current;
    // A copy, because the merge below may overwrite this very entry and the final comparison needs
    // the old one.
    const RegionEntry currentBefore = data.regions.at(before);
    bool satelliteChanged = false;
    for (auto& [number, satellite] : m_Satellites) {
        const auto& used = currentBefore.satelliteNumbers;
        // An uploaded satellite used by the old current region counts as changed even if its data
        // are identical.
        satelliteChanged |= std::find(used.begin(), used.end(), number) != used.end();
        data.satellites[number] = satellite;
    }
    for (auto& [key, region] : m_Regions) {
        uint8_t& count = data.regionsPerContinent[key.first];
        // Region indexes start at 0, so index 4 needs a count of 5; max keeps a larger count.
        count = std::max<uint8_t>(count, key.second + 1);
        data.regions[key] = region;
    }
    if (m_Header) {
        data.dataId = m_Header->dataId;
        for (int c = 0; c < kContinents; ++c) {
            const uint8_t declared =
                std::min<uint8_t>(m_Header->regionsPerContinent[c], kMaxRegionsPerContinent);
            data.regionsPerContinent[c] = std::max(data.regionsPerContinent[c], declared);
        }
        // Looked up after the merge, so a region that arrived in this upload can be selected.
        const RegionKey selected{m_Header->continent, m_Header->region};
        if (data.regions.contains(selected)) {
            data.current = selected;
        }
    }
    const bool changed = data.current != before || data.regions.at(data.current) != currentBefore ||
                         satelliteChanged;
    *this = DataUpload();
    return changed;
}

}  // namespace orv::acusim
