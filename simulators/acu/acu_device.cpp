/*
 * Answers request payloads on behalf of an emulated antenna control unit and hands out its
 * self-sent reports as time passes. Handle looks up the handler for the request's first-byte code,
 * brings the antenna motion up to the given time and runs the handler, which reads or changes the
 * shared data, motion and report schedule. Uploaded blocks collect in a separate upload object
 * until an end request commits them. Diagnosis and factory setting requests only schedule reports,
 * which Tick later returns. Time comes solely from the caller, so Handle and Tick have to be given
 * the same clock.
 */
#include "simulators/acu/acu_device.h"

#include <array>
#include <utility>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/pointing.h"

namespace orv::acusim {

namespace {

// Where the dish must point for the current region's target, with the region's EL and skew
// adjust; `fallback` when the region has no satellites.
Axes PointingFor(const AcuData& data, const Axes& fallback) {
    // Throws if the current key is not in the region map, so whatever replaces the data must keep
    // that key valid.
    const RegionEntry& region = data.regions.at(data.current);
    if (region.targetIndex >= region.satelliteNumbers.size()) {
        return fallback;
    }
    // A satellite number that the library lacks does not lead to the fallback: the default entry,
    // longitude 0 east, is pointed at instead.
    SatelliteEntry satellite;
    if (auto it = data.satellites.find(region.satelliteNumbers[region.targetIndex]);
        it != data.satellites.end()) {
        satellite = it->second;
    }
    Axes axes = PointingAngles(region.position, satellite);
    // The adjustments are signed hundredths of a degree, so -150 lowers the elevation by 1.5. The
    // divisor must stay floating point, as integer division would drop the fraction.
    axes.elevation += region.common.elAdjust100 / 100.0;
    axes.skew += region.common.skewAdjust100 / 100.0;
    return axes;
}

// The five LCD transfer blocks, LCD_WRITE_1 / LCD_READ_1 first: offset and size in the texts.
struct LcdBlock {
    size_t offset;
    size_t size;
};
// The blocks adjoin without gaps and end at 260 + 12 = 272, which is kLcdSize. LcdWrite and
// LcdRead copy by these numbers without a further bounds check, so a change here must stay within
// that size.
constexpr std::array<LcdBlock, 5> kLcdBlocks = {
    {{0, 20}, {20, 80}, {100, 80}, {180, 80}, {260, 12}}};

}  // namespace

// The antenna's starting axes are computed from m_Data, which works because m_Data is declared
// before m_Antenna and members are initialised in declaration order. A current region without
// satellites starts at zero on each axis.
AcuDevice::AcuDevice(int64_t nowMs, DeviceSettings settings, UnitState unit)
    : m_Settings(settings),
      m_Data(std::move(unit.data)),
      m_Identity(unit.identity),
      m_Receiver(unit.receiver),
      m_Lcd(FactoryLcdTexts()),
      m_Antenna(nowMs, PointingFor(m_Data, {}), PointingFor(m_Data, {})) {}

AcuDevice::Handler AcuDevice::HandlerFor(uint8_t code) {
    // Built once, on the first call. Codes left out stay null, which Handle turns into no answer.
    // The load and update codes can share handlers because those handlers echo the code they were
    // called with.
    static const std::array<Handler, kLastAcuCode + 1> kHandlers = [] {
        std::array<Handler, kLastAcuCode + 1> table{};
        table[CONNECT] = &AcuDevice::Connect;
        table[ANTENNA_INFO] = &AcuDevice::AntennaInfo;
        table[REGION_INFO] = &AcuDevice::RegionInfo;
        table[SATELLITE_INFO] = &AcuDevice::SatelliteInfo;
        table[DATA_LOAD_REGION] = &AcuDevice::UploadRegion;
        table[DATA_LOAD_SATELLITE] = &AcuDevice::UploadSatellite;
        table[DATA_LOAD_END] = &AcuDevice::UploadEnd;
        table[DATA_UPDATE_BEGIN] = &AcuDevice::UpdateBegin;
        table[DATA_UPDATE_REGION] = &AcuDevice::UploadRegion;
        table[DATA_UPDATE_SATELLITE] = &AcuDevice::UploadSatellite;
        table[DATA_UPDATE_END] = &AcuDevice::UploadEnd;
        table[STATUS] = &AcuDevice::Status;
        table[ANTENNA_RESTART] = &AcuDevice::AntennaRestart;
        table[SETUP_MODE] = &AcuDevice::SetupMode;
        table[TARGET_CHANGE] = &AcuDevice::TargetChange;
        table[EDIT_SATELLITE] = &AcuDevice::EditSatellite;
        table[SET_LOCAL_FREQUENCY] = &AcuDevice::SetLocalFrequency;
        table[SET_DISEQC] = &AcuDevice::SetDiseqc;
        table[DIAGNOSIS_START] = &AcuDevice::DiagnosisStart;
        table[DIAGNOSIS_STOP] = &AcuDevice::DiagnosisStop;
        for (uint8_t move : {MOVE_TO_POSITION, MOVE_AZ, MOVE_EL, MOVE_SKEW}) {
            table[move] = &AcuDevice::Move;
        }
        table[SET_ANTENNA_PARAMETERS] = &AcuDevice::SetAntennaParameters;
        table[FACTORY_SETTING] = &AcuDevice::FactorySetting;
        for (uint8_t write = LCD_WRITE_1; write <= LCD_WRITE_5; ++write) {
            table[write] = &AcuDevice::LcdWrite;
        }
        for (uint8_t read = LCD_READ_1; read <= LCD_READ_5; ++read) {
            table[read] = &AcuDevice::LcdRead;
        }
        return table;
    }();
    return code <= kLastAcuCode ? kHandlers[code] : nullptr;
}

std::optional<Payload> AcuDevice::Handle(PayloadView request, int64_t nowMs) {
    const Handler handler = HandlerFor(request.Code());
    if (handler == nullptr) {
        return std::nullopt;
    }
    // Advancing comes before the handler so that it sees the antenna's state and position as of
    // nowMs, not as of the previous call.
    m_Antenna.AdvanceTo(nowMs);
    return (this->*handler)(request, nowMs);
}

std::vector<Payload> AcuDevice::Tick(int64_t nowMs) {
    m_Antenna.AdvanceTo(nowMs);
    std::vector<Payload> due = m_Reports.TakeDue(nowMs);
    for (const Payload& report : due) {
        // The factory data takes effect when the final report goes out, not when the request
        // arrives. Until then requests still read and change the old data.
        if (report[0] == FACTORY_DONE) {
            m_Data = FactoryAcuData();
        }
    }
    return due;
}

Axes AcuDevice::TargetPointing() const {
    // With no satellite to aim at, the target is the present position, so a retarget leaves the
    // dish where it is.
    return PointingFor(m_Data, m_Antenna.Position());
}

std::optional<Payload> AcuDevice::Connect(PayloadView, int64_t) {
    return PayloadWriter(CONNECT).U8(m_Antenna.State()).Take();
}

std::optional<Payload> AcuDevice::AntennaInfo(PayloadView, int64_t) {
    return AntennaInfoAnswer(m_Identity, m_Receiver);
}

std::optional<Payload> AcuDevice::RegionInfo(PayloadView, int64_t) {
    return RegionInfoAnswer(m_Data);
}

std::optional<Payload> AcuDevice::SatelliteInfo(PayloadView request, int64_t) {
    return SatelliteInfoAnswer(m_Data, request.At(1));
}

std::optional<Payload> AcuDevice::UploadRegion(PayloadView request, int64_t) {
    // A block that cannot be read is dropped but still acknowledged. A readable one waits in
    // m_Upload, and m_Data stays as it is until UploadEnd.
    if (const auto block = ReadRegionBlock(request)) {
        m_Upload.AddRegion(*block);
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::UploadSatellite(PayloadView request, int64_t) {
    if (const auto satellite = ReadSatelliteBlock(request)) {
        m_Upload.AddSatellite(*satellite);
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::UploadEnd(PayloadView request, int64_t nowMs) {
    // The commit must stay first in this condition: placed after the state checks, it would be
    // skipped during setup or diagnosis and the upload would not reach m_Data. In those two states
    // the data changes but the dish is not sent to a new target.
    if (m_Upload.CommitInto(m_Data) && m_Antenna.State() != kStopSetup &&
        m_Antenna.State() != kDiagnosis) {
        m_Antenna.Retarget(nowMs, TargetPointing());
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::UpdateBegin(PayloadView request, int64_t) {
    if (const auto header = ReadUpdateHeader(request)) {
        m_Upload.Begin(*header);
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::Status(PayloadView, int64_t) {
    StatusReport report;
    report.targetIndex = CurrentRegion().targetIndex;
    report.antennaState = m_Antenna.State();
    report.signalLevel = m_Antenna.SignalLevel();
    report.gpsLink = m_Antenna.GpsLink();
    report.position = CurrentRegion().position;
    report.receiver = m_Receiver;
    report.axes = m_Antenna.Position();
    return StatusAnswer(report);
}

std::optional<Payload> AcuDevice::AntennaRestart(PayloadView request, int64_t nowMs) {
    // Drops diagnosis reports still waiting, so none arrive after the restart. Factory setting
    // reports stay scheduled.
    m_Reports.Cancel({DIAGNOSIS_ITEM, DIAGNOSIS_RESULT});
    m_Antenna.Restart(nowMs, TargetPointing());
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::SetupMode(PayloadView, int64_t nowMs) {
    m_Reports.Cancel({DIAGNOSIS_ITEM, DIAGNOSIS_RESULT});
    // Stopping comes first because the answer reports the state and position that result from it.
    m_Antenna.Stop(nowMs);
    return SetupModeAnswer(m_Antenna.State(), m_Antenna.Position());
}

std::optional<Payload> AcuDevice::TargetChange(PayloadView request, int64_t nowMs) {
    RegionEntry& region = Region();
    if (request.length >= 2 && request.At(1) < region.satelliteNumbers.size()) {
        // Stored before TargetPointing runs below, which reads this index. With three satellites
        // in the region, 0 to 2 are accepted.
        region.targetIndex = request.At(1);
    }
    m_Reports.Cancel({DIAGNOSIS_ITEM, DIAGNOSIS_RESULT});
    m_Antenna.Retarget(nowMs, TargetPointing());
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::EditSatellite(PayloadView request, int64_t) {
    const auto edit = ReadSatelliteEdit(request);
    const RegionEntry& region = CurrentRegion();
    if (edit && edit->index < region.satelliteNumbers.size()) {
        // The edit changes the library entry the working index refers to; its number stays.
        SatelliteEntry satellite = edit->satellite;
        satellite.number = region.satelliteNumbers[edit->index];
        // Library entries are shared by number, so the edit shows in each region that lists this
        // satellite. A number missing from the library gets a new entry.
        m_Data.satellites[satellite.number] = satellite;
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::SetLocalFrequency(PayloadView request, int64_t) {
    if (const auto lf = ReadLocalFrequency(request)) {
        Region().lnbType = lf->lnbType;
        // A request that carries no single-band frequency leaves the stored one untouched.
        if (lf->singleLo) {
            Region().singleLo = *lf->singleLo;
        }
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::SetDiseqc(PayloadView request, int64_t) {
    if (request.length >= 2) {
        Region().diseqcMode = request.At(1);
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::SetAntennaParameters(PayloadView request, int64_t) {
    if (const auto block = ReadParameterBlock(request)) {
        const uint8_t model = m_Identity.modelCode;
        // Model codes count from 1, so model 2 writes parameterSets[1]. The lower bound keeps code
        // 0 from becoming a huge index; for a code outside 1 to 3 only the common parameters
        // change.
        if (model >= 1 && model <= Region().parameterSets.size()) {
            Region().parameterSets[model - 1] = block->set;
        }
        Region().common = block->common;
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::DiagnosisStart(PayloadView request, int64_t nowMs) {
    // Cancelling before adding means a repeated start replaces the running series instead of
    // mixing two.
    m_Reports.Cancel({DIAGNOSIS_ITEM, DIAGNOSIS_RESULT});
    m_Antenna.StartDiagnosis(nowMs);
    m_Reports.Add(DiagnosisReports(nowMs, m_Settings.failingDiagnosisItem));
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::DiagnosisStop(PayloadView request, int64_t nowMs) {
    m_Reports.Cancel({DIAGNOSIS_ITEM, DIAGNOSIS_RESULT});
    m_Antenna.Stop(nowMs);
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::Move(PayloadView request, int64_t nowMs) {
    if (const auto targets = ReadMoveTargets(request)) {
        const std::vector<double>& t = *targets;
        // Each axis the request does not name is passed as std::nullopt. The default branch is
        // MOVE_SKEW, the only other code the handler table sends here.
        switch (request.Code()) {
            case MOVE_TO_POSITION:
                m_Antenna.MoveTo(nowMs, t[0], t[1], std::nullopt);
                break;
            case MOVE_AZ:
                m_Antenna.MoveTo(nowMs, t[0], std::nullopt, std::nullopt);
                break;
            case MOVE_EL:
                m_Antenna.MoveTo(nowMs, std::nullopt, t[0], std::nullopt);
                break;
            default:
                m_Antenna.MoveTo(nowMs, std::nullopt, std::nullopt, t[0]);
                break;
        }
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::FactorySetting(PayloadView request, int64_t nowMs) {
    // A repeated request starts the progress series afresh, so the data is reset once, at the end
    // of the latest series.
    m_Reports.Cancel({FACTORY_PROGRESS, FACTORY_DONE});
    m_Reports.Add(FactoryReports(nowMs));
    return CodeAndNumber(request.Code(), kFactorySteps);
}

std::optional<Payload> AcuDevice::LcdWrite(PayloadView request, int64_t) {
    const LcdBlock block = kLcdBlocks[request.Code() - LCD_WRITE_1];
    // The code byte comes before the text, so the 12-byte fifth block needs at least 13 bytes. A
    // shorter request writes nothing, and bytes beyond the block are ignored.
    if (request.length >= 1 + block.size) {
        std::copy(request.data + 1, request.data + 1 + block.size, m_Lcd.begin() + block.offset);
    }
    return CodeOnly(request.Code());
}

std::optional<Payload> AcuDevice::LcdRead(PayloadView request, int64_t) {
    const LcdBlock block = kLcdBlocks[request.Code() - LCD_READ_1];
    Payload answer{request.Code()};
    answer.insert(answer.end(), m_Lcd.begin() + block.offset,
                  m_Lcd.begin() + block.offset + block.size);
    return answer;
}

}  // namespace orv::acusim
