/*
 * Turns a request code into payload bytes. BuildRequest asks the catalogue for the code's layout,
 * writes the code byte, and leaves the rest to WriteData, which picks the block writer for that
 * layout. The writers read the selections, edit values and transfer cursors in ControllerData at
 * the moment of the call, so a caller sets those before it sends. Table indexes taken from stored
 * cursors are bounded here, because the cursors may hold values that lie outside the tables.
 */
#include "controller/protocol/request_builder.h"

#include <algorithm>
#include <array>
#include <span>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_catalogue.h"
#include "controller/protocol/wire_encoding.h"

namespace orv {

namespace {

// The move targets each move request carries, in order.
struct MoveRequest {
    uint8_t code;
    // Pointers to members, so the table stays constant while the values are read from
    // ControllerData at send time. An entry with count 1 leaves the second pointer null, so a
    // reader has to stop at count.
    std::array<double MoveTargets::*, 2> targets;
    int count;
};
constexpr std::array<MoveRequest, 4> kMoveRequests = {{
    {MOVE_TO_POSITION, {&MoveTargets::azimuth, &MoveTargets::elevation}, 2},
    {MOVE_AZ, {&MoveTargets::azimuth}, 1},
    {MOVE_EL, {&MoveTargets::elevation}, 1},
    {MOVE_SKEW, {&MoveTargets::skew}, 1},
}};

// The search result is dereferenced without a check, so the code must have an entry: a code given
// the MoveTargets layout in the catalogue also needs a row in kMoveRequests.
template <typename Table>
const auto& EntryFor(const Table& table, uint8_t code) {
    return *std::find_if(table.begin(), table.end(),
                         [code](const auto& entry) { return entry.code == code; });
}

// The record at `index`, or an all-zero record when the index is beyond the table.
template <size_t N>
const SatelliteRecord& RecordOrEmpty(const std::array<SatelliteRecord, N>& table, uint32_t index) {
    // Static, because the function returns a reference that has to outlive the call.
    static const SatelliteRecord kEmpty{};
    return index < N ? table[index] : kEmpty;
}

// The region of the upload cursors; a cursor beyond the table reads its last entry.
const RegionRecord& UploadRegion(ControllerData& data) {
    // The clamp affects only which record is read; WriteRegion sends the cursor bytes from the
    // transfer state.
    const uint32_t continent =
        std::min<uint32_t>(data.transfer.upload_continent, kContinentCount - 1);
    const uint32_t region =
        std::min<uint32_t>(data.transfer.upload_region, kRegionsPerContinent - 1);
    return data.Region(static_cast<int>(continent), static_cast<int>(region));
}

// Satellite block after the code (and, for EDIT_SATELLITE, the edit index): 41 bytes.
void WriteSatellite(PayloadWriter& out, const SatelliteRecord& s) {
    out.U8(s.number);
    out.Text(s.name.data(), kSatelliteNameLength);
    out.Scaled(s.longitude, kTenths);
    out.U8(static_cast<uint8_t>(s.hemisphere));
    for (const Transponder& t : s.transponders) {
        out.U16(t.frequency);
        out.U16(t.symbol_rate);
        out.U16(t.nid);
    }
    out.U8(s.verification);
    out.U8(s.polarisation);
    out.U8(s.tone);
}

// Region block after the code: 58 + n bytes for n satellites (at most 20 are sent).
void WriteRegion(PayloadWriter& out, const TransferState& transfer, const RegionRecord& r) {
    // Bounded once and used for both the count byte and the loop, so the two agree. With 12
    // satellites the block is 58 + 12 = 70 bytes, and the fields after the list start 12 bytes
    // later than with none.
    const uint8_t count = std::min<uint8_t>(r.satellite_count, kRegionSatellites);
    out.U8(transfer.upload_continent);
    out.U8(transfer.upload_region);
    out.Text(r.name.data(), kRegionNameLength);
    out.U8(count);
    out.U8(r.target_index);
    for (int i = 0; i < count; ++i) {
        out.U8(r.satellite_numbers[i]);
    }
    out.U8(r.lnb_type);
    out.U16(r.single_lo);
    out.U16(r.universal_low_lo);
    out.U16(r.universal_high_lo);
    out.U8(r.diseqc_mode);
    for (const AntennaParameterSet& set : r.parameter_sets) {
        out.Scaled(set.tracking_scale, kHundredths);
        out.U16(set.detect_level_threshold);
        out.U16(set.tracking_level_threshold);
    }
    out.Signed(r.el_adjust, kHundredths);
    out.Signed(r.skew_adjust, kHundredths);
    out.U16(r.signal_lost_time);
    out.U16(r.antenna_break_time);
    // The coordinates go out as a value followed by a hemisphere byte, unlike the two adjustments
    // above, which go through Signed.
    out.Scaled(r.longitude, kHundredths);
    out.U8(static_cast<uint8_t>(r.longitude_hemisphere));
    out.Scaled(r.latitude, kHundredths);
    out.U8(static_cast<uint8_t>(r.latitude_hemisphere));
}

// Update header after the code; remembers the admin selections as the upload cursors.
void WriteUpdateHeader(PayloadWriter& out, ControllerData& data, const AdminListSelection& admin) {
    // Stored first, since the last two header bytes are read back from these cursors. A selection
    // of -1 becomes the largest unsigned value, which UploadRegion would clamp to the last entry;
    // OnUpdateBegin sets both cursors to 0 before the first region goes out.
    data.transfer.upload_continent = static_cast<uint32_t>(admin.continent);
    data.transfer.upload_region = static_cast<uint32_t>(admin.region);
    out.U16(data.default_data.data_id);
    for (uint8_t regions : data.default_data.regions_per_continent) {
        out.U8(regions);
    }
    out.U8(data.transfer.upload_continent);
    out.U8(data.transfer.upload_region);
}

void WriteParameters(PayloadWriter& out, const AntennaParameters& p) {
    out.Scaled(p.tracking_scale, kHundredths);
    out.U16(p.detect_level_threshold);
    out.U16(p.tracking_level_threshold);
    out.Signed(p.el_adjust, kHundredths);
    out.Signed(p.skew_adjust, kHundredths);
    out.U16(p.signal_lost_time);
    out.U16(p.antenna_break_time);
}

void WriteData(RequestLayout layout, uint8_t code, PayloadWriter& out, ControllerData& data,
               const AdminListSelection& admin) {
    TransferState& transfer = data.transfer;
    switch (layout) {
        case RequestLayout::NotSent:
        case RequestLayout::CodeOnly:
            break;
        case RequestLayout::DownloadIndex:
            out.U8(transfer.download_cursor);
            break;
        case RequestLayout::RegionBlock:
            WriteRegion(out, transfer, UploadRegion(data));
            break;
        case RequestLayout::LibrarySatellite:
            // The cursor is a table index from 0, not a satellite number, which starts at 1.
            WriteSatellite(out, RecordOrEmpty(data.SatelliteLibrary, transfer.upload_satellite));
            break;
        case RequestLayout::UpdateHeader:
            WriteUpdateHeader(out, data, admin);
            break;
        case RequestLayout::TargetIndex:
            out.U8(data.selection.target_index);
            break;
        case RequestLayout::EditSatellite:
            // The index precedes the block, so the whole payload is 1 + 1 + 41 = 43 bytes.
            out.U8(data.edit_selections.edit_index);
            WriteSatellite(out,
                           RecordOrEmpty(data.EditSatellites, data.edit_selections.edit_index));
            break;
        case RequestLayout::LocalFrequency:
            out.U8(data.lnb_edit.lnb_type);
            // The length depends on the type: 4 bytes with the code for type 0, and 2 bytes for
            // other types, which carry no frequency.
            if (data.lnb_edit.lnb_type == 0) {
                out.U16(data.lnb_edit.single_lo);
            }
            break;
        case RequestLayout::DiseqcMode:
            out.U8(data.lnb_edit.diseqc_mode);
            break;
        case RequestLayout::MoveTargets: {
            const MoveRequest& move = EntryFor(kMoveRequests, code);
            for (int i = 0; i < move.count; ++i) {
                // The subscript binds before the member-pointer access, so targets[i] is picked
                // first and then applied to move_targets. MOVE_TO_POSITION thus sends azimuth,
                // then elevation.
                out.Signed(data.move_targets.*move.targets[i], kHundredths);
            }
            break;
        }
        case RequestLayout::Parameters:
            WriteParameters(out, data.antenna_parameters);
            break;
        case RequestLayout::LcdText: {
            // Needs the LCD write codes to be consecutive and in block order: LCD_WRITE_3 takes
            // block 2.
            const LcdBlock& block = kLcdBlocks[code - LCD_WRITE_1];
            out.Text(data.LcdDisplayData.data() + block.offset, block.length);
            break;
        }
    }
}

}  // namespace

uint8_t BuildRequest(uint8_t code, ControllerData& data, const AdminListSelection& admin,
                     uint8_t* payload) {
    const RequestLayout layout = AcuCatalogue(code).request;
    // Returns before the writer exists, so the payload stays untouched; FrameLink records no
    // awaited answer for length 0.
    if (layout == RequestLayout::NotSent) {
        return 0;
    }
    PayloadWriter out(std::span<uint8_t>(payload, kPayloadRoom));
    out.U8(code);
    WriteData(layout, code, out, data, admin);
    // The length is returned in one byte, so a payload must not exceed 255 bytes. The longest
    // region request takes 1 + 58 + 20 = 79.
    return static_cast<uint8_t>(out.Length());
}

}  // namespace orv
