// The unit's side of a recorded traffic log, played back: every request the program writes is
// matched against the recorded requests ('>' events) and answered with the bytes recorded after
// it ('<' events up to the next request), at their recorded distances from the request.
//
// The record keeps cause before effect. A command (any request but the repeated STATUS poll) is
// matched to the first unused recorded request with the same bytes, looking from the one the
// record expects next onwards, then at the ones skipped before it; so what the unit answered
// after a command is given only once the program has sent that command. A poll is answered from
// the part of the record between the last matched command and the next recorded one, by the
// recorded poll nearest its own distance from that command: a program that polls longer than the
// site did gets the last of them again, one that polls less leaves the rest unused. Where that
// part holds no poll, the last poll recorded before it answers. Where the program's commands stop
// following the record (one out of the recorded order, or one the record does not hold at all) a
// report says so.
//
// With the simulator's model (ReplayModel) the record answers a command only from the one it
// expects next onwards (the skipped ones before it are no longer looked at), and a poll as above
// while the record holds a poll to give; before the first command matched, the part of the
// record that answers polls begins at its first poll, past the commands recorded before it. Every
// other request is the model's: one the record does not hold there (a handshake the saved window
// lacks, a command sent again or not recorded at all) and any command after the record's last one.
// The model answers at once; its answers move the record's place nowhere and count as no
// divergence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/traffic_log_reader.h"
#include "simulators/common/replay_model.h"

namespace orv {

// The note of the one request a program repeats on its own, the poll.
inline constexpr std::string_view kPollNote = "STATUS";

struct ReplayAnswer {
    int64_t afterMicros = 0;  // after the request
    std::vector<uint8_t> bytes;
};

// A recorded loss of the link ("! lost ...") after a request, and its return ("! returned ...").
struct ReplayHangUp {
    int64_t afterMicros = 0;  // after the request
    size_t line = 0;          // of the loss in the log
    // After the loss; nothing when the record does not see the line return.
    std::optional<int64_t> backAfterMicros;
    size_t backLine = 0;
};

// The prefixes of the link events that a replay plays: the program's serial link lost, and the
// port it watched back.
inline constexpr std::string_view kLostPrefix = "lost ";
inline constexpr std::string_view kReturnedPrefix = "returned ";

struct ReplayExchange {
    std::vector<uint8_t> request;
    size_t line = 0;     // of the request in the log
    int64_t micros = 0;  // of the request in the log
    std::string note;    // of the request's line ("TARGET_CHANGE"), empty when it has none
    std::vector<ReplayAnswer> answers;
    std::optional<ReplayHangUp> hangUp;  // the line lost before the next request

    bool IsPoll() const { return note == kPollNote; }
};

// The log at `path` when a simulator can play it: a traffic log (ReadTrafficLog) that begins with
// the header line of a log `program` recorded ("# PROGRAM ...") and holds at least one request.
// Nothing with the reason in `error` otherwise.
std::optional<TrafficLog> ReadReplayLog(const std::string& path, const std::string& program,
                                        std::string* error);

// The exchanges of `log`, in order. Bytes read before the first request are answers to it; a
// loss of the link before the first request is not played.
std::vector<ReplayExchange> ExchangesOf(const TrafficLog& log);

// How the program's requests went along the record.
enum class ReplayCourse {
    Followed,  // in the recorded order so far
    RanOut,    // in the recorded order, then past the record's last command
    Left,      // out of the recorded order, or not in the record where a command was expected
};

class ReplayScript {
  public:
    // Without `model` every request is answered from the record or not at all; `model` must
    // outlive the script.
    explicit ReplayScript(std::vector<ReplayExchange> exchanges, ReplayModel* model = nullptr);

    struct Reaction {
        std::vector<ReplayAnswer> answers;   // to send, relative to now
        std::optional<ReplayHangUp> hangUp;  // after the answers, relative to now
        // Where the program left the record: the request's frame, the line of the one expected
        // next and where their bytes part.
        std::vector<std::string> reports;
        // Each request the model took: its frame, what it got and where the record stood.
        std::vector<std::string> modelAnswers;
    };
    // Bytes the program wrote at `nowMicros` (since any fixed moment, growing).
    Reaction Feed(const uint8_t* bytes, size_t count, int64_t nowMicros);

    // Recorded requests that answered at least once.
    size_t Answered() const { return m_Answered; }
    size_t Recorded() const { return m_Exchanges.size(); }
    size_t Unknown() const { return m_Unknown; }
    bool HasModel() const { return m_Model != nullptr; }
    // Answers the model gave.
    size_t ModelAnswered() const { return m_ModelAnswered; }
    // Reports given so far: each request that left the record.
    size_t Divergences() const { return m_Divergences; }
    ReplayCourse Course() const {
        return !m_InStep ? ReplayCourse::Left
                         : (m_RanOut ? ReplayCourse::RanOut : ReplayCourse::Followed);
    }
    // Whether every recorded command was answered.
    bool AtEnd() const { return m_Next >= m_Exchanges.size(); }

  private:
    // The exchange whose request begins `m_Pending`: its index, or -1 when `m_Pending` may still
    // grow into one (it is the beginning of one), or -2 when no exchange fits.
    long Find() const;
    // The recorded poll that answers a poll at `nowMicros`; nothing when the record has none
    // up to the next command.
    std::optional<size_t> PollAt(int64_t nowMicros) const;
    void Use(size_t index, Reaction& reaction);
    void SkipToUnusedCommand();
    // The frame name of the recorded request sharing the longest beginning with `m_Pending` (the
    // one expected next among equals); "request" when none shares a byte.
    std::string NearestFrame() const;
    // Where the record expected something else than `request`, for a report; notes whether the
    // program left the record or the record ran out.
    std::string WhereExpected(const std::vector<uint8_t>& request);
    void Diverge(Reaction& reaction, std::string report);
    // Hands the request at the beginning of `m_Pending` to the model; false while the bytes hold
    // no whole request yet. A command (not the poll, by the model's name of it) after the
    // record's last one notes that the record ran out.
    bool AskModel(int64_t nowMicros, Reaction& reaction);

    ReplayModel* const m_Model;

    std::vector<ReplayExchange> m_Exchanges;
    std::vector<bool> m_Used;
    size_t m_Next = 0;  // the first unused command at or after the last one matched
    // The last command matched, and when; before the first one, the record's first request and
    // the program's first bytes.
    std::optional<size_t> m_LastCommand;
    std::optional<int64_t> m_LastCommandMicros;
    std::vector<uint8_t> m_Pending;
    size_t m_Answered = 0;
    size_t m_Unknown = 0;
    size_t m_Divergences = 0;
    size_t m_ModelAnswered = 0;
    bool m_InStep = true;
    bool m_RanOut = false;
};

}  // namespace orv
