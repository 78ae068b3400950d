// The flash image the updater programs: 1 MiB of flash contents by address, filled from an Intel
// HEX file and read by the update sequence from offset 0 to size - 1.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

struct FlashImage {
    static constexpr int32_t kCapacity = 1048576;

    // Target unit codes of the version record.
    static constexpr uint8_t kUnitAcu = 1;
    static constexpr uint8_t kUnitAntenna = 2;

    // Flash contents; all zero at start and cleared again when a load starts.
    std::array<uint8_t, kCapacity> image{};
    // One past the highest address written by a data record of the current load; 0 when the
    // load failed. Never above kCapacity.
    int32_t size = 0;
    // From the last version record read (kept across loads): 1 ACU, 2 antenna unit, 0 none.
    uint8_t targetUnit = 0;
    double version = 0.0;
    // The last load succeeded, read an end-of-file record and gave a size above 0: only then may
    // the image be programmed.
    bool complete = false;

    bool ForAntenna() const { return targetUnit == kUnitAntenna; }
};

}  // namespace orv
