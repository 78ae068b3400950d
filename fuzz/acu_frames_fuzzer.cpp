// Received bytes through the controller's whole receive path: the frame assembler, the request
// ledger and DispatchResponse into ControllerData, with a window side that checks what it is
// handed (checking_actions.h) and whose requests go back out through the same link (so that
// chains are asked for as in the program).
//
// Input: a 12-byte header, then the bytes the unit sends.
//   0..5   which of the codes 1..42 were asked for before the first byte (bit k-1 of the
//          little-endian 48-bit number: code k)
//   6      delivery: the stream goes into the ring in pieces of 1 + (this % 64) bytes, one
//          receive notification each
//   7      flags: bit 0 after every piece ask again for those of the header's codes that are
//          not outstanding; bit 1 a new connection (link reset) halfway; bit 2 expire every
//          running request timer after every piece; bit 3 antenna model code 1 (the skew
//          exception)
//   8      file_mode of the default data (where upload A starts)
//   9..11  regions of continents 0..2 (upload walks)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/frame_link.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "controller/protocol/retransmission.h"
#include "fuzz/checking_actions.h"
#include "serial/receive_queue.h"
#include "serial/store_block.h"

namespace {

using namespace orv;

constexpr size_t kHeader = 12;

// What must hold after any input: indices that address tables stay inside them (std::array
// indexing out of bounds inside ControllerData would not show under AddressSanitizer).
void CheckInvariants(const ControllerData& data) {
    const Selection& s = data.selection;
    if (s.continent >= kContinentCount || s.region >= kRegionsPerContinent ||
        s.target_index >= kRegionSatellites ||
        data.Region(s.continent, s.region).satellite_count > kRegionSatellites ||
        data.default_data.satellite_count > kRegionSatellites) {
        __builtin_trap();
    }
}

// One receive path for the process, set back to its start state per input: building it per
// input (the 8 KB ring, the link's buffers, the large ControllerData) cost more than most inputs
// take to run.
struct State {
    const std::unique_ptr<const ControllerData> pristine = std::make_unique<ControllerData>();
    const std::unique_ptr<ControllerData> data = std::make_unique<ControllerData>();
    fuzz::CheckingActions actions;
    ReceiveQueue ring;
    bool asking = false;  // the header's requests: their payloads do not matter, only the code
    FrameLink link{
        [this](uint8_t code, uint8_t* staging) {
            if (asking) {
                staging[0] = code;
                return uint8_t{1};
            }
            return BuildRequest(code, *data, {}, staging);
        },
        [](const uint8_t*, size_t) { return true; },
        [this](const PayloadView& payload) { DispatchResponse(payload, *data, actions); }};
    State() { actions.link = &link; }

    void Restart() {
        *data = *pristine;
        actions.running = 0;
        actions.sends = 0;
        ring.Reset();
        link.Reset();
        asking = false;
    }
};

// Sends a request for each of the header's codes. `again`: only for those answered since
// (sending a request that is still outstanding again changes nothing the dispatcher sees, and
// framing 42 requests after every received byte was most of a run's time).
void AskFor(State& state, uint64_t asked, bool again) {
    state.asking = true;
    for (uint64_t left = asked & ((uint64_t{1} << kLastAcuCode) - 1); left != 0; left &= left - 1) {
        const auto code = static_cast<uint8_t>(__builtin_ctzll(left) + 1);
        if (!again || !state.link.Ledger().Outstanding(code)) {
            state.link.SendCommand(code);
        }
    }
    state.asking = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < kHeader) {
        return 0;
    }
    static State state;
    state.Restart();
    ControllerData& data = *state.data;
    uint64_t asked = 0;
    for (int i = 0; i < 6; ++i) {
        asked |= static_cast<uint64_t>(input[i]) << (8 * i);
    }
    const size_t piece = 1 + input[6] % 64;
    const uint8_t flags = input[7];
    data.default_data.file_mode = input[8];
    data.default_data.regions_per_continent = {input[9], input[10], input[11], 1, 1, 1};
    data.antenna_info.model_code = (flags & 8) != 0 ? 1 : 2;
    data.connected = true;

    AskFor(state, asked, false);
    const uint8_t* bytes = input + kHeader;
    const size_t count = size - kHeader;
    for (size_t at = 0; at < count; at += piece) {
        const size_t n = std::min(piece, count - at);
        StoreBlock(state.ring, bytes + at, static_cast<int>(n), {});
        state.link.OnReceive(state.ring);
        CheckInvariants(data);
        if ((flags & 1) != 0) {
            AskFor(state, asked, true);
        }
        if ((flags & 2) != 0 && at < count / 2 && at + piece >= count / 2) {
            state.link.Reset();
        }
        if ((flags & 4) != 0) {
            for (uint64_t due = state.actions.running; due != 0; due &= due - 1) {
                OnRequestTimer(__builtin_ctzll(due), data, state.actions);
            }
            CheckInvariants(data);
        }
        if (state.actions.sends > 100000) {
            break;  // a chain that never ends is the program's behaviour, not a fault
        }
    }
    return 0;
}
