// What the controller knows about each ACU code, one row per code: its name, the layout of the
// request sent with it, which answers with it may act, whether such an answer stops the code's
// timer, what the expiry of that timer does, and the exchange the answer belongs to. What an
// answer does after that is the dispatcher's (HandlerFor in response_dispatcher.h), keyed by
// the same codes.
#pragma once

#include <cstdint>

#include "controller/protocol/acu_codes.h"

namespace orv {

enum class Exchange : uint8_t;  // controller/model/controller_data.h

// What follows the code byte of the request.
enum class RequestLayout : uint8_t {
    NotSent,           // never built: nothing written, length 0
    CodeOnly,          // no data
    DownloadIndex,     // U8 download_cursor
    RegionBlock,       // region of the upload cursors
    LibrarySatellite,  // satellite block of SatelliteLibrary[upload_satellite]
    UpdateHeader,      // data id, regions per continent, admin selections
    TargetIndex,       // U8 Selection.target_index
    EditSatellite,     // U8 edit_index, satellite block of EditSatellites[edit_index]
    LocalFrequency,    // LNB type, and the single band oscillator when single band
    DiseqcMode,        // U8 diseqc_mode
    MoveTargets,       // the signed move targets of the code
    Parameters,        // parameter block of AntennaParameters
    LcdText,           // the code's slice of LcdDisplayData (kLcdBlocks)
};

// Which answers with the code may act (see RequestLedger).
enum class AnswerRule : uint8_t {
    Unknown,  // no such code (0, 5, above 42): not the ledger's to refuse; the dispatcher
              // ignores it
    Report,   // the unit's own report or the poll's answer: acts whenever it comes
    Asked,    // acts only as the answer to its own request, sent on this connection and not yet
              // answered; one request, one answer (the first that comes, also after the
              // request's timer stopped waiting: a late answer still counts here, and acts
              // when its exchange still runs, see exchange.h)
    AskedForIndex,  // as Asked, and only for the index the last request of the code asked for
                    // (request byte 1, carried back in answer byte 1): an answer for another
                    // index, late after its own request was sent again, is passed over
};

// What an answer that acts does to the timer whose id is its code.
enum class AnswerTimer : uint8_t {
    Keep,  // nothing: no such code, the poll goes on, or the unit's report leaves it to its handler
    Stop,  // stops it before anything else
};

// What the expiry of the timer whose id is the code does.
enum class ExpiryPolicy : uint8_t {
    None,             // no request has this timer
    Resend,           // send the request again, without limit
    HandshakeResend,  // in the start-up handshake: send the request again, twice at most, then
                      // cut the handshake short; otherwise stop the timer, the wait cursor goes
                      // and the handshake ends there (handshake.h)
    EndUpload,        // a default-data upload stops: window usable again, operator told once
    EndFactory,       // as EndUpload, for the factory setting's load progress window
    RetryConnect,     // re-send CONNECT up to the retry limit, then give up
};

struct AcuCodeInfo {
    const char* name;  // as written in logs ("CONNECT"); "" for codes without one
    RequestLayout request;
    AnswerRule answer;
    AnswerTimer timer_on_answer;
    ExpiryPolicy expiry;
    Exchange exchange;  // None for the poll's answer, single requests and the unit's reports
};

// The row of `code`; codes above 42 have the row of code 0, which names no code.
const AcuCodeInfo& AcuCatalogue(uint8_t code);

}  // namespace orv
