/*
 * Translates between protocol payloads and the records the device works on. Readers skip the code
 * in byte 0, take the fields in order and return nothing when the payload is too short or a
 * checked number is out of range; writers start from the code and append the fields. Uploads,
 * edits and answers share one satellite body and one region tail, each with a writer and a reader,
 * so a change of layout has to be made in both and in the length constants.
 */
#include "simulators/acu/payload_codec.h"

#include <utility>

#include "controller/protocol/acu_codes.h"

namespace orv::acusim {

namespace {

// Number 1, name 10, longitude 2, hemisphere 1, twelve transponder numbers of two bytes 24, and
// the last three fields 3; the code is not counted.
constexpr size_t kSatelliteBodyLength = 41;  // number, name, longitude, hemisphere, ..., tone
// The region tail without its satellite numbers; the name and count are its first 13 bytes.
constexpr size_t kRegionTailFixedLength = 56;
// This length does include the code: 1, three single bytes, 20 and 12 characters, five 16-bit
// numbers, then 4 bytes for the receiver, 50 in all.
constexpr size_t kAntennaInfoLength = 50;

// A lower bound only: a longer payload passes and its extra bytes are ignored.
bool LongEnough(PayloadView payload, size_t length) {
    return payload.length >= length;
}

void WriteSatelliteBody(PayloadWriter& w, const SatelliteEntry& s) {
    w.U8(s.number).Bytes(s.name).U16(s.longitude10).U8(s.hemisphere);
    for (uint16_t number : s.transponders) {
        w.U16(number);
    }
    w.U8(s.verification).U8(s.polarisation).U8(s.tone);
}

// Checks no length itself; the caller makes sure beforehand that kSatelliteBodyLength bytes follow
// the reader's position.
SatelliteEntry ReadSatelliteBody(PayloadReader& r) {
    SatelliteEntry s;
    s.number = r.U8();
    s.name = r.Bytes<10>();
    s.longitude10 = r.U16();
    s.hemisphere = r.U8();
    for (uint16_t& number : s.transponders) {
        number = r.U16();
    }
    s.verification = r.U8();
    s.polarisation = r.U8();
    s.tone = r.U8();
    return s;
}

// From the region name to the latitude hemisphere: the part shared by the region blocks of the
// uploads and the REGION_INFO answer.
void WriteRegionTail(PayloadWriter& w, const RegionEntry& r) {
    // The count goes before the list because a reader needs it to find everything behind the list.
    // With five satellites the tail takes 56 + 5 = 61 bytes.
    w.Bytes(r.name).U8(static_cast<uint32_t>(r.satelliteNumbers.size())).U8(r.targetIndex);
    for (uint8_t number : r.satelliteNumbers) {
        w.U8(number);
    }
    w.U8(r.lnbType).U16(r.singleLo).U16(r.universalLowLo).U16(r.universalHighLo).U8(r.diseqcMode);
    for (const ParameterSet& set : r.parameterSets) {
        w.U16(set.trackingScale100).U16(set.detectLevelThreshold).U16(set.trackingLevelThreshold);
    }
    w.Signed(r.common.elAdjust100).Signed(r.common.skewAdjust100);
    w.U16(r.common.signalLostTime).U16(r.common.antennaBreakTime);
    w.U16(r.position.longitude100).U8(r.position.longitudeHemisphere);
    w.U16(r.position.latitude100).U8(r.position.latitudeHemisphere);
}

std::optional<RegionEntry> ReadRegionTail(PayloadReader& r, PayloadView payload) {
    RegionEntry region;
    region.name = r.Bytes<12>();
    const uint8_t count = r.U8();
    // The reader now stands just behind the count, with 13 fixed bytes done and 43 to come,
    // besides one for each satellite. In a region block the name begins at byte 3, so five
    // satellites need 16 + 5 + 43 = 64 bytes. This has to precede the loop, whose length comes
    // from the payload.
    if (count > kMaxRegionSatellites ||
        !LongEnough(payload, r.Position() + count + (kRegionTailFixedLength - 13))) {
        return std::nullopt;
    }
    // Taken as sent, even when it lies beyond the count; for an upload, DataUpload::CommitInto
    // deals with that case.
    region.targetIndex = r.U8();
    for (uint8_t i = 0; i < count; ++i) {
        region.satelliteNumbers.push_back(r.U8());
    }
    region.lnbType = r.U8();
    region.singleLo = r.U16();
    region.universalLowLo = r.U16();
    region.universalHighLo = r.U16();
    region.diseqcMode = r.U8();
    for (ParameterSet& set : region.parameterSets) {
        set.trackingScale100 = r.U16();
        set.detectLevelThreshold = r.U16();
        set.trackingLevelThreshold = r.U16();
    }
    // The two adjustments can be negative and take three bytes each, unlike the 16-bit numbers
    // around them.
    region.common.elAdjust100 = r.Signed();
    region.common.skewAdjust100 = r.Signed();
    region.common.signalLostTime = r.U16();
    region.common.antennaBreakTime = r.U16();
    region.position.longitude100 = r.U16();
    region.position.longitudeHemisphere = r.U8();
    region.position.latitude100 = r.U16();
    region.position.latitudeHemisphere = r.U8();
    return region;
}

// A continent and region number, when both are within the ACU's tables.
std::optional<RegionKey> ReadRegionKey(PayloadReader& r) {
    // The braces matter: they fix the evaluation from left to right, so the continent is read
    // before the region. As ordinary function arguments the two reads could happen in either
    // order.
    const RegionKey key{r.U8(), r.U8()};
    // Both numbers count from 0, so the limits themselves are refused. The continent later serves
    // as an index into regionsPerContinent.
    if (key.first >= kContinents || key.second >= kMaxRegionsPerContinent) {
        return std::nullopt;
    }
    return key;
}

}  // namespace

std::optional<UpdateHeader> ReadUpdateHeader(PayloadView payload) {
    // Code 1, data id 2, six continent counts 6, and the selected continent and region 2 make 11.
    if (!LongEnough(payload, 11)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    UpdateHeader header;
    header.dataId = r.U16();
    for (uint8_t& count : header.regionsPerContinent) {
        count = r.U8();
    }
    // The selected region is not checked against the table limits here; CommitInto takes it over
    // only when the data holds such a region.
    header.continent = r.U8();
    header.region = r.U8();
    return header;
}

std::optional<RegionBlock> ReadRegionBlock(PayloadView payload) {
    PayloadReader r(payload, 1);
    RegionBlock block;
    const std::optional<RegionKey> key = ReadRegionKey(r);
    if (!key) {
        return std::nullopt;
    }
    block.key = *key;
    // Goes on with the same reader, which stands behind the key, and passes the payload along
    // because only the tail's count tells how long the block must be.
    std::optional<RegionEntry> region = ReadRegionTail(r, payload);
    if (!region) {
        return std::nullopt;
    }
    block.region = std::move(*region);
    return block;
}

std::optional<SatelliteEntry> ReadSatelliteBlock(PayloadView payload) {
    if (!LongEnough(payload, 1 + kSatelliteBodyLength)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    return ReadSatelliteBody(r);
}

std::optional<SatelliteEdit> ReadSatelliteEdit(PayloadView payload) {
    // One byte more than a satellite block, 43 instead of 42, because the index comes before the
    // body.
    if (!LongEnough(payload, 2 + kSatelliteBodyLength)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    SatelliteEdit edit;
    edit.index = r.U8();
    edit.satellite = ReadSatelliteBody(r);
    return edit;
}

std::optional<LocalFrequency> ReadLocalFrequency(PayloadView payload) {
    if (!LongEnough(payload, 2)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    LocalFrequency lf;
    lf.lnbType = r.U8();
    // Only type 0 is followed by a frequency, which raises the least length from 2 to 4 bytes. For
    // another type singleLo keeps its default, and further bytes are not looked at.
    if (lf.lnbType == 0) {
        if (!LongEnough(payload, 4)) {
            return std::nullopt;
        }
        lf.singleLo = r.U16();
    }
    return lf;
}

std::optional<ParameterBlock> ReadParameterBlock(PayloadView payload) {
    // Code 1, three 16-bit thresholds and scale 6, two signed adjustments 6 and two times 4 make
    // 17. The block holds a single parameter set, where a region tail holds three.
    if (!LongEnough(payload, 17)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    ParameterBlock block;
    block.set.trackingScale100 = r.U16();
    block.set.detectLevelThreshold = r.U16();
    block.set.trackingLevelThreshold = r.U16();
    block.common.elAdjust100 = r.Signed();
    block.common.skewAdjust100 = r.Signed();
    block.common.signalLostTime = r.U16();
    block.common.antennaBreakTime = r.U16();
    return block;
}

std::optional<std::vector<double>> ReadMoveTargets(PayloadView payload) {
    // MOVE_TO_POSITION carries two angles and needs 7 bytes; another code is read as a single
    // angle and needs 4. The caller has to tell from the code which axis that one is for.
    const size_t count = payload.Code() == MOVE_TO_POSITION ? 2 : 1;
    if (!LongEnough(payload, 1 + 3 * count)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    std::vector<double> targets;
    for (size_t i = 0; i < count; ++i) {
        // The wire holds hundredths of a degree: -1250 becomes -12.5. Dividing by 100.0 keeps the
        // fraction.
        targets.push_back(r.Signed() / 100.0);
    }
    return targets;
}

std::optional<AntennaInfo> ReadAntennaInfoAnswer(PayloadView payload) {
    // Unlike the request readers, the readers of answers test the code too, so they can be given a
    // payload of another kind and return nothing for it.
    if (payload.Code() != ANTENNA_INFO || !LongEnough(payload, kAntennaInfoLength)) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    AntennaInfo info;
    AntennaIdentity& id = info.identity;
    id.kind = r.U8();
    id.modelCode = r.U8();
    id.variantCode = r.U8();
    id.modelName = r.Bytes<20>();
    id.serialNumber = r.Bytes<12>();
    id.antennaSoftwareVersion100 = r.U16();
    id.acuSoftwareVersion100 = r.U16();
    id.libraryVersion100 = r.U16();
    id.antennaPower100 = r.U16();
    id.acuPower100 = r.U16();
    info.receiver.voltage100 = r.U16();
    info.receiver.select18v = r.U8();
    info.receiver.tone22kHz = r.U8();
    return info;
}

std::optional<RegionInfo> ReadRegionInfoAnswer(PayloadView payload) {
    if (payload.Code() != REGION_INFO) {
        return std::nullopt;
    }
    PayloadReader r(payload, 1);
    const std::optional<RegionKey> key = ReadRegionKey(r);
    if (!key) {
        return std::nullopt;
    }
    // This byte lies between the key and the tail only in the answer, so the name begins at byte
    // 4, not 3. The length check in ReadRegionTail still fits, since it works from the reader's
    // position.
    const uint8_t regionsInContinent = r.U8();
    std::optional<RegionEntry> region = ReadRegionTail(r, payload);
    if (!region) {
        return std::nullopt;
    }
    return RegionInfo{*key, regionsInContinent, std::move(*region)};
}

std::optional<SatelliteEdit> ReadSatelliteInfoAnswer(PayloadView payload) {
    if (payload.Code() != SATELLITE_INFO) {
        return std::nullopt;
    }
    // The answer has the layout of an edit, an index and then the satellite body, so one reader
    // does for both once the code is known.
    return ReadSatelliteEdit(payload);
}

Payload AntennaInfoAnswer(const AntennaIdentity& id, const ReceiverState& receiver) {
    PayloadWriter w(ANTENNA_INFO);
    // The order has to stay that of ReadAntennaInfoAnswer, and a field added here changes
    // kAntennaInfoLength as well.
    w.U8(id.kind).U8(id.modelCode).U8(id.variantCode).Bytes(id.modelName).Bytes(id.serialNumber);
    w.U16(id.antennaSoftwareVersion100).U16(id.acuSoftwareVersion100).U16(id.libraryVersion100);
    w.U16(id.antennaPower100).U16(id.acuPower100);
    w.U16(receiver.voltage100).U8(receiver.select18v).U8(receiver.tone22kHz);
    return w.Take();
}

Payload RegionInfoAnswer(const AcuData& data) {
    const auto [continent, region] = data.current;
    PayloadWriter w(REGION_INFO);
    w.U8(continent).U8(region).U8(data.regionsPerContinent[continent]);
    // at() throws when the key is missing, so data.current must name a region that `data` holds.
    WriteRegionTail(w, data.regions.at(data.current));
    return w.Take();
}

Payload SatelliteInfoAnswer(const AcuData& data, uint8_t index) {
    const RegionEntry& region = data.regions.at(data.current);
    // Stays a default entry when the index lies beyond the region's list, so an answer is built in
    // that case too. With three satellites, index 2 is the last that finds one.
    SatelliteEntry satellite;
    if (index < region.satelliteNumbers.size()) {
        // Set before the lookup, so a number that the satellite library lacks is still reported,
        // with the other fields at their defaults.
        satellite.number = region.satelliteNumbers[index];
        if (auto it = data.satellites.find(satellite.number); it != data.satellites.end()) {
            satellite = it->second;
        }
    }
    PayloadWriter w(SATELLITE_INFO);
    w.U8(index);
    WriteSatelliteBody(w, satellite);
    return w.Take();
}

Payload StatusAnswer(const StatusReport& s) {
    PayloadWriter w(STATUS);
    w.U8(s.targetIndex).U8(s.antennaState).U16(s.signalLevel).U8(s.gpsLink);
    w.U16(s.position.longitude100).U8(s.position.longitudeHemisphere);
    w.U16(s.position.latitude100).U8(s.position.latitudeHemisphere);
    w.U16(s.receiver.voltage100).U8(s.receiver.select18v).U8(s.receiver.tone22kHz);
    // Azimuth, elevation, skew is also the order in SetupModeAnswer; the axes are held in degrees
    // and converted only here, on writing.
    w.SignedDegrees(s.axes.azimuth).SignedDegrees(s.axes.elevation).SignedDegrees(s.axes.skew);
    return w.Take();
}

Payload SetupModeAnswer(uint8_t antennaState, const Axes& axes) {
    PayloadWriter w(SETUP_MODE);
    w.U8(antennaState);
    w.SignedDegrees(axes.azimuth).SignedDegrees(axes.elevation).SignedDegrees(axes.skew);
    return w.Take();
}

Payload CodeOnly(uint8_t code) {
    return {code};
}

// Gives three bytes, the code and then the number in the same 16-bit form as the other fields.
Payload CodeAndNumber(uint8_t code, uint16_t number) {
    return PayloadWriter(code).U16(number).Take();
}

}  // namespace orv::acusim
