// The unit's side of a recorded traffic log, played back: every request the program writes is
// matched against the recorded requests ('>' events) and answered with the bytes recorded after
// it ('<' events up to the next request), at their recorded distances from the request.
//
// A request is matched to the first unused recorded request with the same bytes, looking from
// the one the record expects next onwards, then at the ones skipped before it; so a periodic
// request that comes earlier or later than recorded still gets its own answer. Where the
// program's requests stop following the record (a request out of the recorded order, or one the
// record does not hold at all) a report says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "serial/traffic_log_reader.h"

namespace orv {

struct ReplayAnswer {
    int64_t afterMicros = 0;  // after the request
    std::vector<uint8_t> bytes;
};

struct ReplayExchange {
    std::vector<uint8_t> request;
    size_t line = 0;  // of the request in the log
    std::vector<ReplayAnswer> answers;
};

// The log at `path` when a simulator can play it: a traffic log (ReadTrafficLog) that begins with
// the header line of a log `program` recorded ("# PROGRAM ...") and holds at least one request.
// Nothing with the reason in `error` otherwise.
std::optional<TrafficLog> ReadReplayLog(const std::string& path, const std::string& program,
                                        std::string* error);

// The exchanges of `log`, in order. Bytes read before the first request are answers to it.
std::vector<ReplayExchange> ExchangesOf(const TrafficLog& log);

class ReplayScript {
  public:
    explicit ReplayScript(std::vector<ReplayExchange> exchanges);

    struct Reaction {
        std::vector<ReplayAnswer> answers;  // to send, relative to now
        std::vector<std::string> reports;   // where the program left the record
    };
    // Bytes the program wrote.
    Reaction Feed(const uint8_t* bytes, size_t count);

    size_t Answered() const { return m_Answered; }
    size_t Recorded() const { return m_Exchanges.size(); }
    size_t Unknown() const { return m_Unknown; }
    // Whether the program has followed the record so far.
    bool InStep() const { return m_InStep; }

  private:
    // The exchange whose request begins `m_Pending`: its index, or -1 when `m_Pending` may still
    // grow into one (it is the beginning of one), or -2 when no exchange fits.
    long Find() const;

    std::vector<ReplayExchange> m_Exchanges;
    std::vector<bool> m_Used;
    size_t m_Next = 0;  // the first unused exchange at or after the last one matched
    std::vector<uint8_t> m_Pending;
    size_t m_Answered = 0;
    size_t m_Unknown = 0;
    bool m_InStep = true;
};

}  // namespace orv
