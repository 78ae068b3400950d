/*
 * Feeds the bytes read in a traffic log through a frame assembler, keeps the first usable answer
 * of each kind and writes these over the unit it was given. Answers are collected before they are
 * applied, so a satellite answered ahead of the region in the log still lands in the recorded
 * region. What the log does not show stays as passed in.
 */
#include "simulators/acu/recorded_unit.h"

#include <map>
#include <optional>
#include <utility>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/payload_codec.h"

namespace orv::acusim {
namespace {

// The first answer of each kind in the log, satellites by working index.
struct ShownAnswers {
    std::optional<AntennaInfo> antenna;
    std::optional<RegionInfo> region;
    std::map<uint8_t, SatelliteEntry> satellites;

    void Take(PayloadView answer) {
        switch (answer.Code()) {
            case ANTENNA_INFO:
                // A failed read leaves the field empty, so a later answer of the same kind can
                // still fill it.
                if (!antenna) {
                    antenna = ReadAntennaInfoAnswer(answer);
                }
                break;
            case REGION_INFO:
                if (!region) {
                    region = ReadRegionInfoAnswer(answer);
                }
                break;
            case SATELLITE_INFO:
                // A record numbered 0 is skipped and so does not block a later one for its index;
                // emplace then keeps the first.
                if (const std::optional<SatelliteEdit> satellite = ReadSatelliteInfoAnswer(answer);
                    satellite && satellite->satellite.number != 0) {
                    satellites.emplace(satellite->index, satellite->satellite);
                }
                break;
            default:
                break;
        }
    }
};

}  // namespace

UnitState UnitShownBy(const TrafficLog& log, UnitState unit) {
    ShownAnswers shown;
    FrameAssembler assembler;
    for (const TrafficEvent& event : log.events) {
        if (event.direction == TrafficDirection::Link) {
            assembler.Reset();  // a frame cut by a line's event is no answer
        } else if (event.direction == TrafficDirection::Read) {
            for (const uint8_t byte : event.bytes) {
                if (assembler.Push(byte)) {
                    shown.Take(assembler.Payload());
                }
            }
        }
    }
    if (shown.antenna) {
        unit.identity = shown.antenna->identity;
        unit.receiver = shown.antenna->receiver;
    }
    AcuData& data = unit.data;
    if (shown.region) {
        const RegionKey key = shown.region->key;
        data.regions[key] = shown.region->region;
        data.regionsPerContinent[key.first] = shown.region->regionsInContinent;
        data.current = key;
    }
    // at() throws std::out_of_range if the log showed no region and the unit passed in lacks its
    // current one.
    RegionEntry& region = data.regions.at(data.current);
    for (const auto& [index, satellite] : shown.satellites) {
        // An index past the region's list is dropped: with five numbers, index 5 is.
        if (index < region.satelliteNumbers.size()) {
            region.satelliteNumbers[index] = satellite.number;
            data.satellites[satellite.number] = satellite;
        }
    }
    return unit;
}

}  // namespace orv::acusim
