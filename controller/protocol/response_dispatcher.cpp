/*
 * Carries out what each answer of the ACU triggers. DispatchResponse drops codes the catalogue
 * calls Unknown, kills the timer where the catalogue says so and then calls the code's entry in a
 * table built at compile time. Many handlers store the payload and send the next request, so the
 * handshake, the uploads and the LCD transfers run as chains in which each answer drives the
 * following step. The handlers keep no state of their own: the position in a chain lives in the
 * cursors and the exchange field of ControllerData.
 */
#include "controller/protocol/response_dispatcher.h"

#include <array>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_catalogue.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/handshake.h"
#include "controller/protocol/response_layouts.h"
#include "controller/protocol/retransmission.h"
#include "controller/protocol/upload_steps.h"

namespace orv {

namespace {

constexpr int kHandshakeStepPeriodMs = 1000;
constexpr int kNextSatellitePeriodMs = 2000;
constexpr int kChainStepPeriodMs = 2000;  // diagnosis stop, LCD blocks

// The two uploads differ only in these codes. They are passed by reference as template arguments
// below, which needs objects with static storage, and so one pair of handlers serves both.
constexpr UploadCodes kLoadCodes{DATA_LOAD_REGION, DATA_LOAD_SATELLITE, DATA_LOAD_END};
constexpr UploadCodes kUpdateCodes{DATA_UPDATE_REGION, DATA_UPDATE_SATELLITE, DATA_UPDATE_END};

// --- Connect handshake -------------------------------------------------------------------

void OnConnect(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    data.acu_status.antenna_state = p.At(1);
    // Antenna state 1 means setup mode here: the indicator shows an alert and busy is released at
    // once. The handshake still goes on with ANTENNA_INFO in both branches.
    if (p.At(1) == 1) {
        actions.DrawConnectIndicator(ConnectIndicator::Alert);
        data.acu_status.setup_mode = true;
        data.busy = false;
    } else {
        actions.DrawConnectIndicator(ConnectIndicator::Answered);
    }
    data.transfer.startup_handshake = true;
    SendHandshakeStep(ANTENNA_INFO, kHandshakeStepPeriodMs, data, actions);
}

void OnAntennaInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreAntennaInfo(p, data);
    SendHandshakeStep(REGION_INFO, kHandshakeStepPeriodMs, data, actions);
}

void OnRegionInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    if (!StoreRegionInfo(p, data)) {
        // A region outside the table ends the handshake, as a lost answer does.
        EndHandshakeIncomplete(data, actions);
        return;
    }
    // StoreRegionInfo has just set the selection, so this is the region the unit reported. Its
    // satellite count becomes the bound of the SATELLITE_INFO chain, which starts at cursor 0.
    const RegionRecord& r = data.CurrentRegion();
    data.transfer.download_cursor = 0;
    data.selection.target_index = r.target_index;
    data.default_data.satellite_count = r.satellite_count;
    SendHandshakeStep(SATELLITE_INFO, kHandshakeStepPeriodMs, data, actions);
}

void OnSatelliteInfo(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreSatelliteInfo(p, data);
    ++data.transfer.download_cursor;
    // With a count of 3 the cursor reaches 1, 2 and 3: the first two answers ask for another
    // satellite, the third finishes the handshake. With a count of 0 one request has still gone
    // out, and its answer finishes at once.
    if (data.transfer.download_cursor < data.default_data.satellite_count) {
        SendHandshakeStep(SATELLITE_INFO, kNextSatellitePeriodMs, data, actions);
        return;
    }
    FinishHandshake(data, actions);
}

// --- Default data uploads ----------------------------------------------------------------

void OnLoadBegin(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    // The unit starts this upload itself: DATA_LOAD_BEGIN is a report the controller never
    // requests, so the exchange is marked here and not when a request is sent.
    data.transfer.exchange = Exchange::UnitUpload;
    ChooseLoadStart(data);
    SendGuarded(actions, DATA_LOAD_REGION, kUploadStepPeriodMs);
}

void OnUpdateBegin(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    // Building DATA_UPDATE_BEGIN left the Administrator's list selections in these two fields.
    // From this answer on they are the upload's cursors and start at the first continent and
    // region.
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
    data.transfer.exchange = Exchange::Handshake;
    // Nothing is sent here. CONNECT goes out when this timer expires, through OnRequestTimer,
    // which counts it as the first of the kConnectRetryLimit retries.
    actions.SetTimer(CONNECT, kHandshakeStepPeriodMs);
    data.connect_retry_count = 0;
    data.busy = true;
}

void OnUpdateEnd(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    EndExchange(data, Exchange::OperatorUpload);
    data.busy = false;
    actions.CloseProgressWindow(ProgressWindow::Update);
}

// --- Status and antenna commands ---------------------------------------------------------

void OnStatus(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreStatus(p, data);
    // Each status answer clears the flag, whatever antenna state it carries. This is why the poll
    // has to stay stopped during setup mode.
    data.acu_status.setup_mode = false;
    const int c = data.selection.continent;
    const int r = data.selection.region;
    actions.ShowTargetPanel(data.selection.target_index, c, r);
    actions.DrawStatusIndicators(data.acu_status.antenna_state);
    actions.DrawGpsLinkLamps(data.acu_status.gps_link);
    actions.ShowGpsPosition(c, r);
    actions.ShowCurrentPosition();
    actions.RecordStatus();
}

// ANTENNA_RESTART and TARGET_CHANGE: polling resumes when timer 14 next expires.
void OnPollingResumed(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.acu_status.setup_mode = false;
    actions.SetTimer(STATUS, kStatusPollPeriodMs);
}

void OnSetupMode(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    // Unlike OnPollingResumed, this handler does not start the STATUS timer again, since the next
    // status answer would clear the flag.
    data.acu_status.setup_mode = true;
    StoreSetupModeStatus(p, data);
    actions.DrawStatusIndicators(data.acu_status.antenna_state);
    actions.ShowCurrentPosition();
}

// With the text as a template argument each message gets a plain function that fits the handler
// table. The argument must be an array with static storage such as those below; a string literal
// is not allowed there.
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
// The two-bit states of an item in DiagnosisWord. The fourth value, 0, is what OnDiagnosisStart
// leaves in all items.
constexpr uint32_t kItemTesting = 1;
constexpr uint32_t kItemPass = 2;
constexpr uint32_t kItemFail = 3;

// Each item owns two bits of DiagnosisWord, with item 1 highest: item 1 shifts by 18, item 7 by 6
// and item 10 by 0. Item 11 would give -2, an undefined shift, so callers test IsDiagnosisItem
// first.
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
    } else if (item == kDiagnosisEndItem &&
               !CommandRefused(OperatorCommand::DiagnosisStop, data.transfer.exchange)) {
        // The unit's diagnosis is over: stopped as the diagnosis button stops it, unless
        // another exchange runs, whose answers the stop's would mix with.
        data.transfer.exchange = Exchange::Diagnosis;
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
        // Any byte other than 'P' counts as a fail, including the 0 that a frame too short to
        // carry a result reads as.
        const uint32_t result = p.At(2) == 'P' ? kItemPass : kItemFail;
        // The item's bits are cleared before the result goes in, because pass (2) or-ed onto
        // testing (1) would read as 3, a fail. For item 9 the shift is 2, so the mask clears the
        // bits worth 12 and a pass sets 8.
        data.DiagnosisWord &= ~(3u << ItemShift(item));
        data.DiagnosisWord |= result << ItemShift(item);
    }
    actions.DrawDiagnosisLamps(data.DiagnosisWord);
}

void OnDiagnosisStop(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    EndExchange(data, Exchange::Diagnosis);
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
    // While this is set, each progress report starts the wait again. The FACTORY_PROGRESS timer
    // has no request behind it: its expiry ends the factory setting instead of sending anything.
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
    // A report that comes after the setting has finished or timed out still updates the display,
    // but it must not start the timer, whose expiry would then announce a stopped unit for a
    // setting that is already over.
    if (t.factory_running) {
        actions.SetTimer(FACTORY_PROGRESS, kFactoryReportWaitMs);
    }
}

void OnFactoryDone(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    data.transfer.factory_running = false;
    EndExchange(data, Exchange::FactorySetting);
    // Stopped explicitly, because the dispatcher only kills the timer that has the answer's own
    // code, and this one belongs to FACTORY_PROGRESS.
    actions.KillTimer(FACTORY_PROGRESS);
    data.busy = false;
    actions.CloseProgressWindow(ProgressWindow::Load);
}

// --- LCD texts ---------------------------------------------------------------------------

// LCD_WRITE_1..4 and LCD_READ_1..4 (a read answer's block is stored first): the next block.
void OnLcdBlock(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    StoreLcdBlock(p, data);
    // The codes of a transfer's blocks are consecutive, so the answer to 38 sends 39 and the
    // answer to 41 sends 42. The fifth block needs a handler of its own: after LCD_WRITE_5 (37)
    // the next code would be 38, the start of a read.
    SendGuarded(actions, static_cast<uint8_t>(p.Code() + 1), kChainStepPeriodMs);
}

void OnLcdWriteDone(const PayloadView&, ControllerData& data, ControllerActions& actions) {
    EndExchange(data, Exchange::LcdWrite);
    data.busy = false;
    actions.ShowMessage(" LCD display data write complete !!! ", MessageStyle::Plain);
}

void OnLcdReadDone(const PayloadView& p, ControllerData& data, ControllerActions& actions) {
    // The last block has to be stored before the font page and the LCD view are brought up to
    // date.
    StoreLcdBlock(p, data);
    EndExchange(data, Exchange::LcdRead);
    actions.FillLcdFontPage();
    actions.ShowLcdView();
    data.busy = false;
    actions.ShowMessage(" LCD display data read complete !!! ", MessageStyle::Plain);
}

// --- The table ---------------------------------------------------------------------------

// Indexed by code, 0..42; nullptr: nothing follows stopping the timer.
constexpr std::array<ResponseHandler, kLastAcuCode + 1> BuildHandlers() {
    // Value-initialised, so a code that gets no handler below stays nullptr.
    std::array<ResponseHandler, kLastAcuCode + 1> handlers{};
    handlers[CONNECT] = OnConnect;
    handlers[ANTENNA_INFO] = OnAntennaInfo;
    handlers[REGION_INFO] = OnRegionInfo;
    handlers[SATELLITE_INFO] = OnSatelliteInfo;
    handlers[DATA_LOAD_BEGIN] = OnLoadBegin;
    handlers[DATA_LOAD_REGION] = OnRegionUploaded<kLoadCodes>;
    handlers[DATA_LOAD_SATELLITE] = OnSatelliteUploaded<kLoadCodes>;
    handlers[DATA_LOAD_END] = OnLoadEnd;
    handlers[DATA_UPDATE_BEGIN] = OnUpdateBegin;
    handlers[DATA_UPDATE_REGION] = OnRegionUploaded<kUpdateCodes>;
    handlers[DATA_UPDATE_SATELLITE] = OnSatelliteUploaded<kUpdateCodes>;
    handlers[DATA_UPDATE_END] = OnUpdateEnd;
    handlers[STATUS] = OnStatus;
    handlers[ANTENNA_RESTART] = OnPollingResumed;
    handlers[SETUP_MODE] = OnSetupMode;
    handlers[TARGET_CHANGE] = OnPollingResumed;
    handlers[EDIT_SATELLITE] = OnCompleted<kEditSatelliteDone>;
    handlers[SET_LOCAL_FREQUENCY] = OnCompleted<kLocalFrequencyDone>;
    handlers[SET_DISEQC] = OnCompleted<kDiseqcDone>;
    handlers[DIAGNOSIS_START] = OnDiagnosisStart;
    handlers[DIAGNOSIS_ITEM] = OnDiagnosisItem;
    handlers[DIAGNOSIS_RESULT] = OnDiagnosisResult;
    handlers[DIAGNOSIS_STOP] = OnDiagnosisStop;
    // MOVE_TO_POSITION .. MOVE_SKEW: stopping the timer is all.
    handlers[SET_ANTENNA_PARAMETERS] = OnCompleted<kParametersDone>;
    handlers[FACTORY_SETTING] = OnFactorySetting;
    handlers[FACTORY_PROGRESS] = OnFactoryProgress;
    handlers[FACTORY_DONE] = OnFactoryDone;
    for (uint8_t code = LCD_WRITE_1; code <= LCD_WRITE_4; ++code) {
        handlers[code] = OnLcdBlock;
    }
    handlers[LCD_WRITE_5] = OnLcdWriteDone;
    for (uint8_t code = LCD_READ_1; code <= LCD_READ_4; ++code) {
        handlers[code] = OnLcdBlock;
    }
    handlers[LCD_READ_5] = OnLcdReadDone;
    return handlers;
}

// Evaluated by the compiler, so an index outside the table in BuildHandlers fails the build.
constexpr std::array<ResponseHandler, kLastAcuCode + 1> kHandlers = BuildHandlers();

}  // namespace

ResponseHandler HandlerFor(uint8_t code) {
    // A code byte can be as high as 255 while the table ends at kLastAcuCode, so the bound is
    // tested before indexing.
    return code <= kLastAcuCode ? kHandlers[code] : nullptr;
}

void DispatchResponse(const PayloadView& payload, ControllerData& data,
                      ControllerActions& actions) {
    const uint8_t code = payload.Code();
    const AcuCodeInfo& info = AcuCatalogue(code);
    if (info.answer == AnswerRule::Unknown) {
        return;
    }
    if (info.timer_on_answer == AnswerTimer::Stop) {
        // Killed before the handler runs, because the handler may start the same timer again:
        // OnSatelliteInfo answers SATELLITE_INFO by requesting the next one under the same code.
        // Killing it afterwards would leave that request without a re-send.
        actions.KillTimer(code);
    }
    if (const ResponseHandler handle = HandlerFor(code); handle != nullptr) {
        handle(payload, data, actions);
    }
}

}  // namespace orv
