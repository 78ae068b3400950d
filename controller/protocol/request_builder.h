// Builds the payload of every request the controller sends, from the current ControllerData.
// A re-sent request is built again, so it carries the data of the moment it goes out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controller/model/controller_data_fwd.h"

namespace orv {

// Room the payload staging area gives the builder.
constexpr size_t kPayloadRoom = 1000;

// The Administrator page's list selections; -1 = nothing selected.
struct AdminListSelection {
    int continent = -1;
    int region = -1;
};

// Writes the payload of `code` (code byte first) into `payload` (room for kPayloadRoom bytes)
// and returns its length. Returns 0 and writes nothing for code 0, codes above 42 and the codes
// the controller never sends (5, 6, 22, 23, 31, 32).
//
// DATA_UPDATE_BEGIN also stores the two admin selections (-1 when none) in
// TransferState.upload_continent and upload_region; that is the only side effect.
//
// Bounds: nothing is read outside a table. A region's satellite count above 20 goes out as 20,
// with 20 numbers. An upload cursor beyond the region table reads the table's last continent or
// region. A satellite cursor beyond its table (upload_satellite >= 200, edit_index >= 20) sends
// an all-zero record. The cursor bytes themselves always go out as stored.
uint8_t BuildRequest(uint8_t code, ControllerData& data, const AdminListSelection& admin,
                     uint8_t* payload);

}  // namespace orv
