/*
 * Turns the raw bytes of a traffic log into named frames, with a short text of fields for a few
 * codes. Decode feeds each direction's bytes to its own assembler and passes checked payloads to
 * Fields, which formats them. Answers read from the unit are stored in a private ControllerData
 * first and formatted from there. That store outlives the call, so a later written TARGET_CHANGE
 * can look up its satellite's name.
 */
#include "controller/protocol/acu_frame_notes.h"

#include "base/format.h"
#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/antenna_state_names.h"
#include "controller/protocol/response_layouts.h"

namespace orv {
namespace {

// "state 4 Satellite Tracking, AZ 90.00 EL 30.50 skew -2.00", from what a STATUS or SETUP_MODE
// answer stored.
std::string StateAndPosition(const AcuStatus& status) {
    // A state without a lamp keeps its bare number: 4 gives "state 4 Satellite Tracking", 9 just
    // "state 9".
    std::string text = Format("state %u", status.antenna_state);
    if (const std::string lamp = AntennaStateLampName(status.antenna_state); !lamp.empty()) {
        text += " " + lamp;
    }
    return text +
           Format(", AZ %.2f EL %.2f skew %.2f", status.azimuth, status.elevation, status.skew);
}

// Trailing spaces are cut, so a name of blanks only comes back empty and callers can test for
// that.
std::string SatelliteName(const SatelliteRecord& satellite) {
    std::string name = FieldToUtf8(satellite.name);
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

}  // namespace

AcuFrameNotes::AcuFrameNotes() : m_Data(std::make_unique<ControllerData>()) {}

// Defined here because destroying the unique_ptr needs the complete ControllerData, which this
// file includes.
AcuFrameNotes::~AcuFrameNotes() = default;

void AcuFrameNotes::Decode(TrafficDirection direction, const uint8_t* bytes, size_t count,
                           std::vector<DecodedFrame>& frames) {
    const bool written = direction == TrafficDirection::Written;
    // One assembler per direction: a frame still incomplete in one is not broken by bytes of the
    // other arriving in between.
    FrameAssembler& assembler = m_Assemblers[written ? 0 : 1];
    for (size_t i = 0; i < count; ++i) {
        if (assembler.Push(bytes[i])) {
            const PayloadView payload = assembler.Payload();
            std::string name = AcuCodeName(payload.Code());
            if (name.empty()) {
                name = "unknown code " + std::to_string(payload.Code());
            }
            // The payload view points into the assembler's buffer, so Fields has to run before the
            // next Push.
            frames.push_back(CheckedFrame(name, name, payload.Code(), Fields(written, payload)));
        } else if (assembler.EndedBad()) {
            frames.push_back(FailedFrame(FrameCheck::BadSum));
        }
    }
}

std::string AcuFrameNotes::Fields(bool written, const PayloadView& payload) {
    ControllerData& data = *m_Data;
    // Requests leave here, before the switch: a written STATUS carries the same code as its answer
    // but must not be stored as one.
    if (written) {
        if (payload.Code() != TARGET_CHANGE) {
            return {};
        }
        const uint8_t index = payload.At(1);
        std::string text = Format("satellite %u", index);
        // An index beyond the table shows as its number alone.
        if (index < data.WorkingSatellites.size()) {
            if (const std::string name = SatelliteName(data.WorkingSatellites[index]);
                !name.empty()) {
                text += " " + name;
            }
        }
        return text;
    }
    switch (payload.Code()) {
        case SATELLITE_INFO: {
            // Every index in the table keeps a satellite of its own here: the log shows what the
            // unit listed, whatever count the download expects.
            data.default_data.satellite_count = kRegionSatellites;
            StoreSatelliteInfo(payload, data);
            const uint8_t index = payload.At(1);
            return index < kRegionSatellites ? Format("satellite %u ", index) +
                                                   SatelliteName(data.WorkingSatellites[index])
                                             : std::string();
        }
        case STATUS:
            StoreStatus(payload, data);
            return StateAndPosition(data.acu_status) +
                   Format(", signal %u", static_cast<unsigned>(data.acu_status.signal_level));
        case SETUP_MODE:
            StoreSetupModeStatus(payload, data);
            return StateAndPosition(data.acu_status);
        default:
            return {};
    }
}

// Drops only half-received frames; satellite names already stored stay available to later
// TARGET_CHANGE requests.
void AcuFrameNotes::Reset() {
    for (FrameAssembler& assembler : m_Assemblers) {
        assembler.Reset();
    }
}

}  // namespace orv
