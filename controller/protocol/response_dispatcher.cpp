#include "controller/protocol/response_dispatcher.h"

#include <array>

#include "controller/protocol/acu_codes.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/refresh.h"
#include "controller/protocol/response_layouts.h"
#include "controller/protocol/retransmission.h"
#include "controller/protocol/upload_steps.h"

namespace orv {

namespace {

using Handler = void (*)(const PayloadView&, ControllerData&, ControllerActions&);

constexpr int kHandshakeStepPeriodMs = 1000;
constexpr int kNextSatellitePeriodMs = 2000;
constexpr int kChainStepPeriodMs = 2000;  // diagnosis stop, LCD blocks

constexpr UploadCodes kLoadCodes{DATA_LOAD_REGION, DATA_LOAD_SATELLITE, DATA_LOAD_END};
constexpr UploadCodes kUpdateCodes{DATA_UPDATE_REGION, DATA_UPDATE_SATELLITE, DATA_UPDATE_END};

// --- Connect handshake -------------------------------------------------------------------

void OnConnect(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    data.acu_status.antenna_state = p.At(1);
    if (p.At(1) == 1) {
        actions.DrawConnectIndicator(ConnectIndicator::Alert);
        data.acu_status.setup_mode = true;
        data.busy = false;
    } else {
        actions.DrawConnectIndicator(ConnectIndicator::Answered);
    }
    SendGuarded(actions, ANTENNA_INFO, kHandshakeStepPeriodMs);
}

void OnAntennaInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreAntennaInfo(p, data);
    SendGuarded(actions, REGION_INFO, kHandshakeStepPeriodMs);
}

void OnRegionInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    if (!StoreRegionInfo(p, data)) {
        return;  // a region outside the table ends the handshake, as a lost answer does
    }
    const RegionRecord& r = data.CurrentRegion();
    data.transfer.download_cursor = 0;
    data.selection.target_index = r.target_index;
    data.default_data.satellite_count = r.satellite_count;
    SendGuarded(actions, SATELLITE_INFO, kHandshakeStepPeriodMs);
}

void OnSatelliteInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreSatelliteInfo(p, data);
    ++data.transfer.download_cursor;
    if (data.transfer.download_cursor < data.default_data.satellite_count) {
        SendGuarded(actions, SATELLITE_INFO, kNextSatellitePeriodMs);
        return;
    }
    data.busy = false;
    RefreshAfterDownload(data, actions);
    SendGuarded(actions, STATUS, kStatusPollPeriodMs);
}

// --- Default data uploads ----------------------------------------------------------------

void OnLoadBegin(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    ChooseLoadStart(data);
    SendGuarded(actions, DATA_LOAD_REGION, kUploadStepPeriodMs);
}

void OnUpdateBegin(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.transfer.upload_continent = 0;
    data.transfer.upload_region = 0;
    SendGuarded(actions, DATA_UPDATE_REGION, kUploadStepPeriodMs);
}

template <const UploadCodes& codes>
void OnRegionUploaded(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    UploadProgressStep(data, actions);
    AfterRegionSent(codes, data, actions);
}

template <const UploadCodes& codes>
void OnSatelliteUploaded(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    UploadProgressStep(data, actions);
    AfterSatelliteSent(codes, data, actions);
}

void OnLoadEnd(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.busy = false;
    actions.CloseProgressWindow(ProgressWindow::Update);
    // The ACU has new default data: connect again from the start.
    actions.SetTimer(CONNECT, kHandshakeStepPeriodMs);
    data.connect_retry_count = 0;
    data.busy = true;
}

void OnUpdateEnd(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.busy = false;
    actions.CloseProgressWindow(ProgressWindow::Update);
}

// --- Status and antenna commands ---------------------------------------------------------

void OnStatus(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreStatus(p, data);
    data.acu_status.setup_mode = false;
    const int c = data.selection.continent;
    const int r = data.selection.region;
    actions.ShowTargetPanel(data.selection.target_index, c, r);
    actions.DrawStatusIndicators(data.acu_status.antenna_state);
    actions.DrawGpsLinkLamps(data.acu_status.gps_link);
    actions.ShowGpsPosition(c, r);
    actions.ShowCurrentPosition();
}

// ANTENNA_RESTART and TARGET_CHANGE: polling resumes when timer 14 next expires.
void OnPollingResumed(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.acu_status.setup_mode = false;
    actions.SetTimer(STATUS, kStatusPollPeriodMs);
}

void OnSetupMode(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    data.acu_status.setup_mode = true;
    StoreSetupModeStatus(p, data);
    actions.DrawStatusIndicators(data.acu_status.antenna_state);
    actions.ShowCurrentPosition();
}

template <const char* text>
void OnCompleted(const PayloadView&, ControllerData&, ControllerActions& actions) {
    actions.ShowMessage(text, MessageStyle::Exclamation);
}

constexpr char kEditSatelliteDone[] = " Edit Satellite Information Complete !!! ";
constexpr char kLocalFrequencyDone[] = " Set Local Frequency Complete !!! ";
constexpr char kDiseqcDone[] = " Set DiSEqc USE Complete !!! ";
constexpr char kParametersDone[] = " Set Antenna Parameter Complete !!! ";

// --- Diagnosis ---------------------------------------------------------------------------

constexpr uint8_t kLastDiagnosisItem = 10;
constexpr uint8_t kDiagnosisEndItem = 11;
constexpr uint8_t kSkewLimitItem = 7;
constexpr uint32_t kItemTesting = 1;
constexpr uint32_t kItemPass = 2;
constexpr uint32_t kItemFail = 3;

int ItemShift(uint8_t item) {
    return 20 - 2 * item;
}

bool IsDiagnosisItem(uint8_t item) {
    return item >= 1 && item <= kLastDiagnosisItem;
}

// Antennas of model or variant code 1 have no skew limit check: its reports are ignored.
bool SkipsItem(const ControllerData& data, uint8_t item) {
    const AntennaInfo& info = data.antenna_info;
    return item == kSkewLimitItem && (info.model_code == 1 || info.variant_code == 1);
}

void OnDiagnosisStart(const PayloadView&, ControllerData& data, ControllerActions&) {
    data.DiagnosisWord = 0;
}

void OnDiagnosisItem(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    const uint8_t item = p.At(1);
    if (SkipsItem(data, item)) {
        return;
    }
    if (IsDiagnosisItem(item)) {
        data.DiagnosisWord |= kItemTesting << ItemShift(item);
    } else if (item == kDiagnosisEndItem) {
        SendGuarded(actions, DIAGNOSIS_STOP, kChainStepPeriodMs);
    }
    actions.DrawDiagnosisLamps(data.DiagnosisWord);
}

void OnDiagnosisResult(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    const uint8_t item = p.At(1);
    if (SkipsItem(data, item)) {
        return;
    }
    if (IsDiagnosisItem(item)) {
        const uint32_t result = p.At(2) == 'P' ? kItemPass : kItemFail;
        data.DiagnosisWord &= ~(3u << ItemShift(item));
        data.DiagnosisWord |= result << ItemShift(item);
    }
    actions.DrawDiagnosisLamps(data.DiagnosisWord);
}

void OnDiagnosisStop(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.diagnosis_button_state = 1;
    actions.SetDiagnosisButtonText("Diagnosis Start");
    actions.DrawStatusIndicators(6);  // stop/setup; antenna_state itself is unchanged
}

// --- Factory setting ---------------------------------------------------------------------

void OnFactorySetting(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    t.progress_total = p.U16(1);
    t.progress_count = 0;
    actions.SetProgressRange(ProgressWindow::Load, static_cast<int>(t.progress_total));
    actions.SetProgressPosition(ProgressWindow::Load, 0);
    data.busy = true;
    actions.ShowLoadProgressAsCurrentPage();
    actions.EnableMainWindow(false);
    t.factory_running = true;
    actions.SetTimer(FACTORY_PROGRESS, kFactoryReportWaitMs);
}

// Each report of a running factory setting gives the unit another wait for the next one.
void OnFactoryProgress(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    t.progress_count = p.U16(1);
    actions.SetProgressPosition(ProgressWindow::Load, static_cast<int>(t.progress_count));
    actions.SetProgressText(ProgressWindow::Load,
                            ProgressPercentText(t.progress_count, t.progress_total));
    if (t.factory_running) {
        actions.SetTimer(FACTORY_PROGRESS, kFactoryReportWaitMs);
    }
}

void OnFactoryDone(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.transfer.factory_running = false;
    actions.KillTimer(FACTORY_PROGRESS);
    data.busy = false;
    actions.CloseProgressWindow(ProgressWindow::Load);
}

// --- LCD texts ---------------------------------------------------------------------------

// LCD_WRITE_1..4 and LCD_READ_1..4 (a read answer's block is stored first): the next block.
void OnLcdBlock(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreLcdBlock(p, data);
    SendGuarded(actions, static_cast<uint8_t>(p.Code() + 1), kChainStepPeriodMs);
}

void OnLcdWriteDone(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.busy = false;
    actions.ShowMessage(" LCD display data write complete !!! ", MessageStyle::Plain);
}

void OnLcdReadDone(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreLcdBlock(p, data);
    actions.FillLcdFontPage();
    actions.ShowLcdView();
    data.busy = false;
    actions.ShowMessage(" LCD display data read complete !!! ", MessageStyle::Plain);
}

// --- The table ---------------------------------------------------------------------------

struct ResponseRule {
    bool known = false;
    bool stops_timer = false;  // the answer stops the timer with its own id
    Handler handle = nullptr;  // what follows; nullptr: nothing
};

constexpr std::array<ResponseRule, kLastAcuCode + 1> BuildRules() {
    std::array<ResponseRule, kLastAcuCode + 1> rules{};
    auto stop = [&](uint8_t code, Handler h) { rules[code] = {true, true, h}; };
    auto keep = [&](uint8_t code, Handler h) { rules[code] = {true, false, h}; };
    stop(CONNECT, OnConnect);
    stop(ANTENNA_INFO, OnAntennaInfo);
    stop(REGION_INFO, OnRegionInfo);
    stop(SATELLITE_INFO, OnSatelliteInfo);
    stop(DATA_LOAD_BEGIN, OnLoadBegin);
    stop(DATA_LOAD_REGION, OnRegionUploaded<kLoadCodes>);
    stop(DATA_LOAD_SATELLITE, OnSatelliteUploaded<kLoadCodes>);
    stop(DATA_LOAD_END, OnLoadEnd);
    stop(DATA_UPDATE_BEGIN, OnUpdateBegin);
    stop(DATA_UPDATE_REGION, OnRegionUploaded<kUpdateCodes>);
    stop(DATA_UPDATE_SATELLITE, OnSatelliteUploaded<kUpdateCodes>);
    stop(DATA_UPDATE_END, OnUpdateEnd);
    keep(STATUS, OnStatus);  // the poll timer keeps running
    stop(ANTENNA_RESTART, OnPollingResumed);
    stop(SETUP_MODE, OnSetupMode);
    stop(TARGET_CHANGE, OnPollingResumed);
    stop(EDIT_SATELLITE, OnCompleted<kEditSatelliteDone>);
    stop(SET_LOCAL_FREQUENCY, OnCompleted<kLocalFrequencyDone>);
    stop(SET_DISEQC, OnCompleted<kDiseqcDone>);
    stop(DIAGNOSIS_START, OnDiagnosisStart);
    keep(DIAGNOSIS_ITEM, OnDiagnosisItem);
    keep(DIAGNOSIS_RESULT, OnDiagnosisResult);
    stop(DIAGNOSIS_STOP, OnDiagnosisStop);
    for (uint8_t code = MOVE_TO_POSITION; code <= MOVE_SKEW; ++code) {
        stop(code, nullptr);
    }
    stop(SET_ANTENNA_PARAMETERS, OnCompleted<kParametersDone>);
    stop(FACTORY_SETTING, OnFactorySetting);
    keep(FACTORY_PROGRESS, OnFactoryProgress);
    keep(FACTORY_DONE, OnFactoryDone);
    for (uint8_t code = LCD_WRITE_1; code <= LCD_WRITE_4; ++code) {
        stop(code, OnLcdBlock);
    }
    stop(LCD_WRITE_5, OnLcdWriteDone);
    for (uint8_t code = LCD_READ_1; code <= LCD_READ_4; ++code) {
        stop(code, OnLcdBlock);
    }
    stop(LCD_READ_5, OnLcdReadDone);
    return rules;
}

constexpr std::array<ResponseRule, kLastAcuCode + 1> kRules = BuildRules();

}  // namespace

void DispatchResponse(const PayloadView& payload, ControllerData& data,
                      ControllerActions& actions) {
    const uint8_t code = payload.Code();
    if (code > kLastAcuCode || !kRules[code].known) {
        return;
    }
    const ResponseRule& rule = kRules[code];
    if (rule.stops_timer) {
        actions.KillTimer(code);
    }
    if (rule.handle != nullptr) {
        rule.handle(payload, data, actions);
    }
}

}  // namespace orv
