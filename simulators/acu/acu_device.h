// The emulated ACU: a stateful model that answers request payloads with answer payloads and
// produces the frames it sends by itself (diagnosis and factory setting reports) as time
// passes. No I/O and no clock of its own: every call carries the time in milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "simulators/acu/acu_records.h"
#include "simulators/acu/antenna_motion.h"
#include "simulators/acu/data_upload.h"
#include "simulators/acu/factory_data.h"
#include "simulators/acu/timed_reports.h"
#include "simulators/acu/wire_fields.h"

namespace orv::acusim {

struct DeviceSettings {
    uint8_t failingDiagnosisItem = 0;  // 1..10 reports that item as failed; 0 none
};

class AcuDevice {
  public:
    // Powers up at `nowMs` with the factory data (or `unit`): initialising, then searching for
    // and tracking the current region's target satellite.
    explicit AcuDevice(int64_t nowMs, DeviceSettings settings = {}, UnitState unit = FactoryUnit());

    // The answer to one request, or nothing for a code the ACU does not take (0, 5, 6, the
    // codes only the ACU sends, above 42). A request too short for its layout, or with an index
    // beyond the ACU's tables, is answered but changes nothing.
    std::optional<Payload> Handle(PayloadView request, int64_t nowMs);

    // The reports due at `nowMs`, in order.
    std::vector<Payload> Tick(int64_t nowMs);
    std::optional<int64_t> NextReportDueMs() const { return m_Reports.NextDueMs(); }

    // The frame that asks the controller to upload its default data (upload A).
    static Payload DataLoadBegin() { return {DATA_LOAD_BEGIN}; }

    const AcuData& Data() const { return m_Data; }
    const RegionEntry& CurrentRegion() const { return m_Data.regions.at(m_Data.current); }
    const LcdTexts& Lcd() const { return m_Lcd; }
    const AntennaMotion& Antenna() const { return m_Antenna; }

  private:
    using Handler = std::optional<Payload> (AcuDevice::*)(PayloadView, int64_t);
    static Handler HandlerFor(uint8_t code);

    std::optional<Payload> Connect(PayloadView request, int64_t nowMs);
    std::optional<Payload> AntennaInfo(PayloadView request, int64_t nowMs);
    std::optional<Payload> RegionInfo(PayloadView request, int64_t nowMs);
    std::optional<Payload> SatelliteInfo(PayloadView request, int64_t nowMs);
    std::optional<Payload> UploadRegion(PayloadView request, int64_t nowMs);
    std::optional<Payload> UploadSatellite(PayloadView request, int64_t nowMs);
    std::optional<Payload> UploadEnd(PayloadView request, int64_t nowMs);
    std::optional<Payload> UpdateBegin(PayloadView request, int64_t nowMs);
    std::optional<Payload> Status(PayloadView request, int64_t nowMs);
    std::optional<Payload> AntennaRestart(PayloadView request, int64_t nowMs);
    std::optional<Payload> SetupMode(PayloadView request, int64_t nowMs);
    std::optional<Payload> TargetChange(PayloadView request, int64_t nowMs);
    std::optional<Payload> EditSatellite(PayloadView request, int64_t nowMs);
    std::optional<Payload> SetLocalFrequency(PayloadView request, int64_t nowMs);
    std::optional<Payload> SetDiseqc(PayloadView request, int64_t nowMs);
    std::optional<Payload> SetAntennaParameters(PayloadView request, int64_t nowMs);
    std::optional<Payload> DiagnosisStart(PayloadView request, int64_t nowMs);
    std::optional<Payload> DiagnosisStop(PayloadView request, int64_t nowMs);
    std::optional<Payload> Move(PayloadView request, int64_t nowMs);
    std::optional<Payload> FactorySetting(PayloadView request, int64_t nowMs);
    std::optional<Payload> LcdWrite(PayloadView request, int64_t nowMs);
    std::optional<Payload> LcdRead(PayloadView request, int64_t nowMs);

    RegionEntry& Region() { return m_Data.regions.at(m_Data.current); }
    Axes TargetPointing() const;

    DeviceSettings m_Settings;
    AcuData m_Data;
    AntennaIdentity m_Identity;
    ReceiverState m_Receiver;
    LcdTexts m_Lcd;
    AntennaMotion m_Antenna;
    DataUpload m_Upload;
    ReportSchedule m_Reports;
};

}  // namespace orv::acusim
