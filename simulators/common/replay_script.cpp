#include "simulators/common/replay_script.h"

#include <algorithm>
#include <utility>

namespace orv {
namespace {

constexpr long kMayGrow = -1;
constexpr long kNoFit = -2;

// The first bytes of a request, for a report.
std::string Hex(const std::vector<uint8_t>& bytes) {
    constexpr size_t kShown = 16;
    const size_t shown = std::min(bytes.size(), kShown);
    return HexText(bytes.data(), shown) + (bytes.size() > shown ? " ..." : "");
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
    const bool requests = std::any_of(
        log->events.begin(), log->events.end(),
        [](const TrafficEvent& event) { return event.direction == TrafficDirection::Written; });
    if (!requests) {
        *error = path + " holds no request of " + program + " to answer";
        return std::nullopt;
    }
    return log;
}

std::vector<ReplayExchange> ExchangesOf(const TrafficLog& log) {
    std::vector<ReplayExchange> exchanges;
    std::vector<const TrafficEvent*> early;  // read before the first request
    int64_t requestMicros = 0;
    for (size_t i = 0; i < log.events.size(); ++i) {
        const TrafficEvent& event = log.events[i];
        if (event.direction == TrafficDirection::Written) {
            exchanges.push_back({event.bytes, log.lineNumbers[i], {}});
            requestMicros = event.micros;
            for (const TrafficEvent* read : early) {
                exchanges.back().answers.push_back({0, read->bytes});
            }
            early.clear();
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

ReplayScript::ReplayScript(std::vector<ReplayExchange> exchanges)
    : m_Exchanges(std::move(exchanges)), m_Used(m_Exchanges.size(), false) {}

long ReplayScript::Find() const {
    bool mayGrow = false;
    const size_t count = m_Exchanges.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (m_Next + step) % count;
        if (m_Used[i]) {
            continue;
        }
        const std::vector<uint8_t>& request = m_Exchanges[i].request;
        const size_t common = std::min(request.size(), m_Pending.size());
        if (!std::equal(request.begin(), request.begin() + static_cast<long>(common),
                        m_Pending.begin())) {
            continue;
        }
        if (m_Pending.size() >= request.size()) {
            return static_cast<long>(i);
        }
        mayGrow = true;
    }
    return mayGrow ? kMayGrow : kNoFit;
}

ReplayScript::Reaction ReplayScript::Feed(const uint8_t* bytes, size_t count) {
    Reaction reaction;
    m_Pending.insert(m_Pending.end(), bytes, bytes + count);
    while (!m_Pending.empty()) {
        const long found = Find();
        if (found == kMayGrow) {
            break;
        }
        if (found == kNoFit) {
            reaction.reports.push_back("request not left in the record: " + Hex(m_Pending));
            m_Pending.clear();
            m_InStep = false;
            ++m_Unknown;
            break;
        }
        const auto index = static_cast<size_t>(found);
        const ReplayExchange& exchange = m_Exchanges[index];
        if (index != m_Next) {
            reaction.reports.push_back("request " + Hex(exchange.request) + " of line " +
                                       std::to_string(exchange.line) + " came where " +
                                       (m_Next < m_Exchanges.size()
                                            ? "line " + std::to_string(m_Exchanges[m_Next].line)
                                            : std::string("the record's end")) +
                                       " was recorded");
            m_InStep = false;
        }
        m_Used[index] = true;
        ++m_Answered;
        reaction.answers.insert(reaction.answers.end(), exchange.answers.begin(),
                                exchange.answers.end());
        m_Pending.erase(m_Pending.begin(),
                        m_Pending.begin() + static_cast<long>(exchange.request.size()));
        m_Next = index + 1;
        while (m_Next < m_Exchanges.size() && m_Used[m_Next]) {
            ++m_Next;
        }
    }
    return reaction;
}

}  // namespace orv
