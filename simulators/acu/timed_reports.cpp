/*
 * Builds the timed reports of a diagnosis run and a factory reset, and keeps pending ones in a
 * queue sorted by due time. The owner adds a list, asks when the next report is due and later
 * takes those whose time has come. No clock is read here: the caller passes in every time.
 */
#include "simulators/acu/timed_reports.h"

#include <algorithm>

#include "controller/protocol/acu_codes.h"

namespace orv::acusim {

// From start 0, item 1 is announced at 250 and judged at 500, item 10 is judged at 5000 and the
// end follows at 5250. A `failingItem` outside 1..10 lets all items pass.
std::vector<TimedReport> DiagnosisReports(int64_t startMs, uint8_t failingItem) {
    std::vector<TimedReport> reports;
    int64_t due = startMs;
    for (uint8_t item = 1; item <= kDiagnosisItems; ++item) {
        due += kDiagnosisStepMs;
        reports.push_back({due, PayloadWriter(DIAGNOSIS_ITEM).U8(item).Take()});
        due += kDiagnosisStepMs;
        const uint8_t verdict = item == failingItem ? kFail : kPass;
        reports.push_back({due, PayloadWriter(DIAGNOSIS_RESULT).U8(item).U8(verdict).Take()});
    }
    due += kDiagnosisStepMs;
    reports.push_back({due, PayloadWriter(DIAGNOSIS_ITEM).U8(kDiagnosisItems + 1).Take()});
    return reports;
}

std::vector<TimedReport> FactoryReports(int64_t startMs) {
    std::vector<TimedReport> reports;
    for (uint16_t done = 1; done <= kFactorySteps; ++done) {
        reports.push_back(
            {startMs + done * kFactoryStepMs, PayloadWriter(FACTORY_PROGRESS).U16(done).Take()});
    }
    reports.push_back({startMs + (kFactorySteps + 1) * kFactoryStepMs, {FACTORY_DONE}});
    return reports;
}

void ReportSchedule::Add(std::vector<TimedReport> reports) {
    for (TimedReport& report : reports) {
        m_Reports.push_back(std::move(report));
    }
    std::stable_sort(m_Reports.begin(), m_Reports.end(),
                     [](const TimedReport& a, const TimedReport& b) { return a.dueMs < b.dueMs; });
}

void ReportSchedule::Cancel(std::initializer_list<uint8_t> codes) {
    std::erase_if(m_Reports, [&](const TimedReport& report) {
        // Reads the code from the first byte, so a queued payload must not be empty.
        return std::find(codes.begin(), codes.end(), report.payload[0]) != codes.end();
    });
}

std::vector<Payload> ReportSchedule::TakeDue(int64_t nowMs) {
    std::vector<Payload> due;
    auto it = m_Reports.begin();
    // The order lets the scan stop at the first later report; a late call returns the whole
    // backlog.
    for (; it != m_Reports.end() && it->dueMs <= nowMs; ++it) {
        due.push_back(std::move(it->payload));
    }
    m_Reports.erase(m_Reports.begin(), it);
    return due;
}

std::optional<int64_t> ReportSchedule::NextDueMs() const {
    if (m_Reports.empty()) {
        return std::nullopt;
    }
    return m_Reports.front().dueMs;
}

}  // namespace orv::acusim
