/*
 * Turns a traffic log into a list of exchanges, each a recorded request with the answers that
 * followed it, and plays the answering side from that list. Feed gathers incoming bytes in
 * m_Pending, Find matches them against the recorded requests, and each request found is answered
 * from the record; what the record cannot answer goes to the model, or into a divergence report
 * when there is none. m_Next is the command expected next, while m_LastCommand and its time decide
 * which recorded poll answers a live one.
 */
#include "simulators/common/replay_script.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orv {
namespace {

// What Find returns instead of an index: the pending bytes are the beginning of some request, or
// they fit none. Both are negative, so found >= 0 means an index.
constexpr long kMayGrow = -1;
constexpr long kNoFit = -2;

// Bytes the model still sees no request in once they are this many: longer than any frame of
// either unit, so they are no request that more bytes would complete.
constexpr size_t kLongestModelRequest = 1024;

// The first bytes of a request, for a report.
std::string Hex(const std::vector<uint8_t>& bytes) {
    constexpr size_t kShown = 16;
    const size_t shown = std::min(bytes.size(), kShown);
    return HexText(bytes.data(), shown) + (bytes.size() > shown ? " ..." : "");
}

// The frame's name in the log, as a report gives it.
std::string FrameName(const ReplayExchange& exchange) {
    return exchange.note.empty() ? std::string("request") : exchange.note;
}

// Counts the leading bytes both share: 10 02 04 and 10 02 09 01 give 2. The range is cut to the
// shorter vector because this form of std::mismatch does not check the end of the second.
size_t CommonPrefix(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())),
                      b.begin())
            .first -
        a.begin());
}

}  // namespace

std::optional<TrafficLog> ReadReplayLog(const std::string& path, const std::string& program,
                                        std::string* error) {
    std::optional<TrafficLog> log = ReadTrafficLog(path, error);
    if (!log) {
        return std::nullopt;
    }
    // The other program's log, or any other text, would start a replay that never answers.
    if (!log->header.starts_with("# " + program + " ")) {
        *error = path + " is no traffic log of " + program + ": its first line is not \"# " +
                 program + " VERSION port ...\"";
        return std::nullopt;
    }
    // ExchangesOf opens an exchange only at a Written event, so without one the script would be
    // empty.
    const bool requests = std::any_of(
        log->events.begin(), log->events.end(),
        [](const TrafficEvent& event) { return event.direction == TrafficDirection::Written; });
    if (!requests) {
        *error = path + " holds no request of " + program + " to answer";
        return std::nullopt;
    }
    return log;
}

// Times become delays relative to the latest request: one written at 1000 and a read at 1500 give
// an answer due after 500. Reads from before the first request are attached to it with delay 0.
std::vector<ReplayExchange> ExchangesOf(const TrafficLog& log) {
    std::vector<ReplayExchange> exchanges;
    std::vector<const TrafficEvent*> early;  // read before the first request
    int64_t requestMicros = 0;
    for (size_t i = 0; i < log.events.size(); ++i) {
        const TrafficEvent& event = log.events[i];
        if (event.direction == TrafficDirection::Written) {
            exchanges.push_back(
                {event.bytes, log.lineNumbers[i], event.micros, event.text, {}, std::nullopt});
            requestMicros = event.micros;
            for (const TrafficEvent* read : early) {
                exchanges.back().answers.push_back({0, read->bytes});
            }
            early.clear();
        } else if (event.direction == TrafficDirection::Link) {
            if (exchanges.empty()) {
                continue;
            }
            // Only the first loss within an exchange counts, and the return is measured from the
            // loss, not from the request: request at 1000, lost at 1400, back at 3400 give
            // afterMicros 400 and backAfterMicros 2000.
            std::optional<ReplayHangUp>& hangUp = exchanges.back().hangUp;
            if (event.text.starts_with(kLostPrefix) && !hangUp) {
                hangUp = ReplayHangUp{std::max<int64_t>(0, event.micros - requestMicros),
                                      log.lineNumbers[i], std::nullopt, 0};
            } else if (event.text.starts_with(kReturnedPrefix) && hangUp &&
                       !hangUp->backAfterMicros) {
                hangUp->backAfterMicros =
                    std::max<int64_t>(0, event.micros - requestMicros - hangUp->afterMicros);
                hangUp->backLine = log.lineNumbers[i];
            }
        } else if (event.direction == TrafficDirection::Read) {
            if (exchanges.empty()) {
                early.push_back(&event);
            } else {
                exchanges.back().answers.push_back(
                    {std::max<int64_t>(0, event.micros - requestMicros), event.bytes});
            }
        }
    }
    return exchanges;
}

ReplayScript::ReplayScript(std::vector<ReplayExchange> exchanges, ReplayModel* model)
    : m_Model(model), m_Exchanges(std::move(exchanges)), m_Used(m_Exchanges.size(), false) {
    SkipToUnusedCommand();
}

// Leaves m_Next on an unused command or, when none follows, at the end of the list. Polls are
// passed over because they may come at any time and are not expected in order.
void ReplayScript::SkipToUnusedCommand() {
    while (m_Next < m_Exchanges.size() && (m_Used[m_Next] || m_Exchanges[m_Next].IsPoll())) {
        ++m_Next;
    }
}

// The search starts at m_Next and wraps around: with four exchanges and m_Next at 2 it tries 2, 3,
// 0, 1, so among equal requests the expected one wins. A whole match is returned even after a
// partial one; kMayGrow results only when no request is complete.
long ReplayScript::Find() const {
    bool mayGrow = false;
    const size_t count = m_Exchanges.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (m_Next + step) % count;
        const ReplayExchange& exchange = m_Exchanges[i];
        // A poll answers as often as it comes; a command once.
        if (m_Used[i] && !exchange.IsPoll()) {
            continue;
        }
        // With the model, the record answers no command from before the one it expects next.
        if (m_Model != nullptr && !exchange.IsPoll() && i < m_Next) {
            continue;
        }
        const std::vector<uint8_t>& request = exchange.request;
        const size_t common = std::min(request.size(), m_Pending.size());
        if (!std::equal(request.begin(), request.begin() + static_cast<long>(common),
                        m_Pending.begin())) {
            continue;
        }
        // Pending bytes may run past the request; Feed removes only the request's own length.
        if (m_Pending.size() >= request.size()) {
            return static_cast<long>(i);
        }
        mayGrow = true;
    }
    return mayGrow ? kMayGrow : kNoFit;
}

// Chooses the recorded poll whose distance from its command is nearest to the time since the live
// command. For a command at 1000 with polls at 1200 and 1900, a live poll after 700 is off by 500
// and 200, so the second answers. A tie keeps the earlier one.
std::optional<size_t> ReplayScript::PollAt(int64_t nowMicros) const {
    size_t begin = m_LastCommand ? *m_LastCommand + 1 : 0;
    // Before any command matched, with the model, from the record's first poll: the commands
    // recorded before it (the end of the site's work where a saved window begins) were sent
    // before the record, and the handshake the model gave stands in for what they did.
    while (!m_LastCommand && m_Model != nullptr && begin < m_Exchanges.size() &&
           !m_Exchanges[begin].IsPoll()) {
        ++begin;
    }
    size_t end = begin;
    while (end < m_Exchanges.size() && m_Exchanges[end].IsPoll()) {
        ++end;
    }
    const int64_t base = m_LastCommand
                             ? m_Exchanges[*m_LastCommand].micros
                             : (begin < m_Exchanges.size() ? m_Exchanges[begin].micros : 0);
    const int64_t elapsed = nowMicros - m_LastCommandMicros.value_or(nowMicros);
    std::optional<size_t> nearest;
    int64_t nearestDistance = 0;
    for (size_t i = begin; i < end; ++i) {
        const int64_t distance = std::abs(m_Exchanges[i].micros - base - elapsed);
        if (!nearest || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    // No poll stands directly after the command: take the latest one before it. If there is none
    // either, the result is empty and Feed handles that case.
    for (size_t i = begin; !nearest && i > 0; --i) {
        if (m_Exchanges[i - 1].IsPoll()) {
            nearest = i - 1;
        }
    }
    return nearest;
}

std::string ReplayScript::NearestFrame() const {
    if (m_Exchanges.empty()) {
        return "request";
    }
    size_t nearest = 0;
    size_t longest = 0;
    const size_t count = m_Exchanges.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (m_Next + step) % count;
        const size_t common = CommonPrefix(m_Exchanges[i].request, m_Pending);
        // Strictly greater, so that of equally close requests the first from m_Next onwards is
        // named.
        if (step == 0 || common > longest) {
            nearest = i;
            longest = common;
        }
    }
    // Bytes that begin like no recorded request are named by none.
    return longest > 0 ? FrameName(m_Exchanges[nearest]) : std::string("request");
}

// Besides giving the text it records the state: m_RanOut past the last command, otherwise m_InStep
// turns false. Call it only for a real divergence, and before m_Next moves.
std::string ReplayScript::WhereExpected(const std::vector<uint8_t>& request) {
    if (m_Next >= m_Exchanges.size()) {
        m_RanOut = true;
        return " came after the record's last command";
    }
    m_InStep = false;
    const ReplayExchange& expected = m_Exchanges[m_Next];
    return " came where line " + std::to_string(expected.line) + " (" + FrameName(expected) +
           ") was expected next, first differing at offset " +
           std::to_string(CommonPrefix(expected.request, request));
}

void ReplayScript::Diverge(Reaction& reaction, std::string report) {
    reaction.reports.push_back(std::move(report));
    ++m_Divergences;
}

// Returns true when bytes were taken from m_Pending, so Feed goes on with the rest, and false when
// Feed has to wait for more.
bool ReplayScript::AskModel(int64_t nowMicros, Reaction& reaction) {
    std::optional<ReplayModel::Answer> answer =
        m_Model->Take(m_Pending.data(), m_Pending.size(), nowMicros);
    if (!answer) {
        if (m_Pending.size() >= kLongestModelRequest) {
            reaction.modelAnswers.push_back(Hex(m_Pending) + " dropped: no request in them");
            m_Pending.clear();
        }
        return false;
    }
    std::string where;
    if (m_Next >= m_Exchanges.size()) {
        // A poll after the last command is ordinary and does not count as the record running out.
        m_RanOut = m_RanOut || answer->frame != kPollNote;
        where = " after the record's last command";
    } else {
        const ReplayExchange& expected = m_Exchanges[m_Next];
        where = " where line " + std::to_string(expected.line) + " (" + FrameName(expected) +
                ") was expected next";
    }
    // At least one byte goes each time, so Feed's loop ends even if the model reports length 0;
    // the upper bound keeps the erase inside m_Pending. Feed calls this only with bytes pending,
    // so the bounds are in order.
    const size_t length = std::clamp<size_t>(answer->length, 1, m_Pending.size());
    const std::vector<uint8_t> request(m_Pending.begin(),
                                       m_Pending.begin() + static_cast<long>(length));
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<long>(length));
    const bool answered = !answer->bytes.empty();
    reaction.modelAnswers.push_back(
        answer->frame + " (" + Hex(request) + ")" +
        (answered ? " answered by the model" : " not answered by the model") + where);
    if (answered) {
        ++m_ModelAnswered;
        reaction.answers.push_back({0, std::move(answer->bytes)});
    }
    return true;
}

// The answers are added on each call, but the exchange is counted only once: a poll used three
// times sends its answers three times and adds one to m_Answered.
void ReplayScript::Use(size_t index, Reaction& reaction) {
    const ReplayExchange& exchange = m_Exchanges[index];
    reaction.answers.insert(reaction.answers.end(), exchange.answers.begin(),
                            exchange.answers.end());
    if (m_Used[index]) {
        return;
    }
    m_Used[index] = true;
    ++m_Answered;
    // The line is lost once, however often a poll answers again.
    if (exchange.hangUp) {
        reaction.hangUp = exchange.hangUp;
    }
}

ReplayScript::Reaction ReplayScript::Feed(const uint8_t* bytes, size_t count, int64_t nowMicros) {
    Reaction reaction;
    // Until a command matches, PollAt measures elapsed time from the first bytes fed.
    if (!m_LastCommandMicros) {
        m_LastCommandMicros = nowMicros;
    }
    m_Pending.insert(m_Pending.end(), bytes, bytes + count);
    while (!m_Pending.empty()) {
        const long found = Find();
        // The partial request stays in m_Pending and is completed by a later call.
        if (found == kMayGrow) {
            break;
        }
        const bool isPoll = found >= 0 && m_Exchanges[static_cast<size_t>(found)].IsPoll();
        const std::optional<size_t> poll = isPoll ? PollAt(nowMicros) : std::nullopt;
        // A poll can match one recorded only after a later command, where PollAt finds nothing to
        // answer with; the model takes that case too.
        if (m_Model != nullptr && (found == kNoFit || (isPoll && !poll))) {
            if (!AskModel(nowMicros, reaction)) {
                break;
            }
            continue;
        }
        if (found == kNoFit) {
            Diverge(reaction, NearestFrame() + " not in the record (" + Hex(m_Pending) + ")" +
                                  WhereExpected(m_Pending));
            // Nothing tells where the next request would begin in unknown bytes, so all of them
            // go.
            m_Pending.clear();
            ++m_Unknown;
            break;
        }
        const auto index = static_cast<size_t>(found);
        const ReplayExchange& exchange = m_Exchanges[index];
        m_Pending.erase(m_Pending.begin(),
                        m_Pending.begin() + static_cast<long>(exchange.request.size()));
        if (isPoll) {
            if (poll) {
                // The exchange that answers may differ from the one Find matched, and a poll
                // leaves m_Next and the last command as they are.
                Use(*poll, reaction);
            } else {
                Diverge(reaction, FrameName(exchange) + " before any recorded one" +
                                      WhereExpected(exchange.request));
            }
            continue;
        }
        // A command out of order is still answered. The report comes first because WhereExpected
        // compares with the old m_Next.
        if (index != m_Next) {
            Diverge(reaction, FrameName(exchange) + " of line " + std::to_string(exchange.line) +
                                  WhereExpected(exchange.request));
        }
        Use(index, reaction);
        m_LastCommand = index;
        m_LastCommandMicros = nowMicros;
        // The script follows its peer: if command 5 arrives while 3 is expected, 3 is left unused
        // and the search goes on from 6. Without a model, 3 can still match later by wrapping
        // around.
        m_Next = index + 1;
        SkipToUnusedCommand();
    }
    return reaction;
}

}  // namespace orv
