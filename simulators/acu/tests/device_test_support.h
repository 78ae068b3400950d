// Request payloads as the controller lays them out, written field by field here so that the
// tests check the simulator's readers against an independent encoding.
#pragma once

#include <string_view>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/acu_device.h"
#include "simulators/acu/wire_fields.h"

namespace orv::acusim::test {

inline PayloadView View(const Payload& payload) {
    return {payload.data(), static_cast<uint8_t>(payload.size())};
}

// The device's answer to `request` at `nowMs`; an empty payload when it does not answer.
inline Payload Ask(AcuDevice& device, const Payload& request, int64_t nowMs) {
    return device.Handle(View(request), nowMs).value_or(Payload{});
}

// Code 7 or 11: continent, region, name, n, target, numbers, LNB, DiSEqC, parameter sets,
// adjusts, times, GPS position.
inline Payload RegionBlockRequest(uint8_t code, uint8_t continent, uint8_t region,
                                  std::string_view name, std::vector<uint8_t> satellites,
                                  uint8_t target) {
    PayloadWriter w(code);
    w.U8(continent)
        .U8(region)
        .Bytes(PaddedText<12>(name))
        .U8(static_cast<uint32_t>(satellites.size()))
        .U8(target);
    for (uint8_t number : satellites) {
        w.U8(number);
    }
    w.U8(0).U16(10750).U16(9750).U16(10600).U8(2);  // single band 10750 MHz, DiSEqC 2
    for (int set = 1; set <= 3; ++set) {
        w.U16(100 * set).U16(200 + set).U16(300 + set);
    }
    w.Signed(-150).Signed(275).U16(40).U16(90);  // EL adjust -1.50, skew +2.75
    w.U16(1234).U8('W').U16(4567).U8('S');       // 12.34 W, 45.67 S
    return w.Take();
}

// The 41 bytes of a satellite record after its code (and, for code 18, the edit index).
inline void WriteSatelliteRecord(PayloadWriter& w, uint8_t number, std::string_view name,
                                 uint16_t longitude10, char hemisphere) {
    w.U8(number).Bytes(PaddedText<10>(name)).U16(longitude10).U8(hemisphere);
    for (uint16_t i = 0; i < 12; ++i) {
        w.U16(11000 + i);
    }
    w.U8(1).U8(2).U8(1);  // DVB lock, 18 V, 0 kHz
}

// Code 8 or 12.
inline Payload SatelliteBlockRequest(uint8_t code, uint8_t number, std::string_view name,
                                     uint16_t longitude10, char hemisphere) {
    PayloadWriter w(code);
    WriteSatelliteRecord(w, number, name, longitude10, hemisphere);
    return w.Take();
}

}  // namespace orv::acusim::test
