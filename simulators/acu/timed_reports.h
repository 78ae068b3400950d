// Frames the ACU sends by itself at set times: the diagnosis run's item reports and the factory
// setting's progress.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "simulators/acu/wire_fields.h"

namespace orv::acusim {

struct TimedReport {
    int64_t dueMs = 0;
    Payload payload;
};

constexpr uint8_t kDiagnosisItems = 10;
constexpr int64_t kDiagnosisStepMs = 250;
constexpr uint8_t kPass = 'P';
constexpr uint8_t kFail = 'F';

// For items 1..10: DIAGNOSIS_ITEM (testing), then DIAGNOSIS_RESULT ('P', or 'F' for
// `failingItem`), one report every kDiagnosisStepMs after `startMs`; then DIAGNOSIS_ITEM with
// item 11, the end of the test.
std::vector<TimedReport> DiagnosisReports(int64_t startMs, uint8_t failingItem);

constexpr uint16_t kFactorySteps = 20;
constexpr int64_t kFactoryStepMs = 150;

// FACTORY_PROGRESS with 1..kFactorySteps steps done, one every kFactoryStepMs after `startMs`,
// then FACTORY_DONE.
std::vector<TimedReport> FactoryReports(int64_t startMs);

// Pending reports in the order they fall due.
class ReportSchedule {
  public:
    void Add(std::vector<TimedReport> reports);
    // Drops every pending report with one of the given codes.
    void Cancel(std::initializer_list<uint8_t> codes);
    // Removes and returns the reports due at `nowMs`, earliest first.
    std::vector<Payload> TakeDue(int64_t nowMs);
    std::optional<int64_t> NextDueMs() const;

  private:
    std::vector<TimedReport> m_Reports;  // sorted by due time, stable for equal times
};

}  // namespace orv::acusim
