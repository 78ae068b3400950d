#include "controller/headless/headless_controller.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "cli/exit_codes.h"
#include "controller/defaults/default_data_update.h"
#include "controller/defaults/region_lists.h"
#include "controller/defaults/sif_reader.h"
#include "controller/defaults/text_lines.h"
#include "controller/headless/headless_link.h"
#include "controller/headless/json_text.h"
#include "controller/headless/unit_report.h"
#include "controller/lcd/lcd_data.h"
#include "controller/lcd/lcd_file_writer.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_catalogue.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/operator_requests.h"
#include "controller/protocol/refresh.h"
#include "controller/protocol/setup_mode_guard.h"
#include "controller/protocol/upload_steps.h"
#include "serial/headless/serial_session.h"

namespace orv {

namespace {

using std::chrono::milliseconds;

// How long a command waits. Single requests are re-sent every second until answered; a unit
// that answers none of five is not going to. The handshake's and the upload's waits end by
// their own timers; the diagnosis and the LCD transfers go on through the unit's reports and
// answers (an LCD read's first request is re-sent only after ten seconds), each exchange bounded
// in all as well, so that a unit that keeps reporting cannot hold a script for good.
constexpr HeadlessLink::Limits kSingleRequest{milliseconds(5000), milliseconds(30000)};
constexpr HeadlessLink::Limits kPoll{milliseconds(5000), milliseconds(0), true};
constexpr HeadlessLink::Limits kHandshake{milliseconds(15000), milliseconds(60000)};
constexpr HeadlessLink::Limits kDiagnosis{milliseconds(15000), milliseconds(120000)};
constexpr HeadlessLink::Limits kLcdTransfer{milliseconds(15000), milliseconds(60000)};
constexpr HeadlessLink::Limits kUpload{milliseconds(15000), milliseconds(600000)};
// An interrupted diagnosis is stopped as the page's button stops it, so that the unit is not
// left in its self-test: the stop request and two re-sends.
constexpr HeadlessLink::Limits kDiagnosisStop{milliseconds(3000), milliseconds(3000)};

// A message box's text as one line: its lines trimmed and joined by blanks.
std::string OneLine(const std::string& text) {
    std::string line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string part = text.substr(start, end - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) {
            line += (line.empty() ? "" : " ") + part;
        }
        start = end + 1;
    }
    return line;
}

class Run {
  public:
    Run(const HeadlessRequest& request, const ControllerIo& io)
        : m_Request(request), m_Io(io), m_Link(m_Session) {}

    int Execute();

  private:
    int Interrupted() const { return m_Io.interrupt != nullptr ? m_Io.interrupt->load() : 0; }
    bool RunUntil(const std::function<bool()>& done, const HeadlessLink::Limits& limits) {
        return m_Link.RunUntil(
            done, [this] { return Interrupted() != 0; }, limits);
    }
    // The exit code of a run that `RunUntil` ended before its goal, telling why; `waitedFor`
    // names what did not come.
    int Failure(const std::string& waitedFor);
    // Tells the interrupt; the exit code of a run it ended.
    int InterruptedExit(int signalNumber) const {
        Error("interrupted");
        return kExitSignalBase + signalNumber;
    }
    void Error(const std::string& text) const {
        std::fprintf(m_Io.err, "orvanel: %s\n", text.c_str());
    }
    // Tells the messages the window would have shown since `first`; true when there was one.
    bool TellMessages(size_t first) const;
    // The exchange rule and the setup-mode guard of a command that changes the unit's setup;
    // a refusal is told.
    bool PassesGuards(OperatorCommand command);
    void Print(const UnitReport& report) const;

    int Handshake();
    int Info() { return (Print(InfoReport(m_Link.Data())), kExitOk); }
    int Status();
    int Diagnose();
    int SingleRequest();
    // Before the port opens: the files the command reads.
    int ReadInputFile();
    int LcdTransfer();
    int UploadDefaults();
    void ShowProgress(int position, int total);

    const HeadlessRequest& m_Request;
    const ControllerIo& m_Io;
    SerialSession m_Session;
    HeadlessLink m_Link;
    std::vector<std::string> m_SifLines;  // UploadDefaults: the file, checked before the port opens
    bool m_ProgressShown = false;
};

int Run::Failure(const std::string& waitedFor) {
    if (const int signalNumber = Interrupted(); signalNumber != 0) {
        return InterruptedExit(signalNumber);
    }
    if (m_Session.LinkLost()) {
        Error("lost the serial port " + m_Request.port + " (it hung up or refused output)");
    } else {
        Error("no answer from the unit: " + waitedFor);
    }
    return kExitFailed;
}

bool Run::TellMessages(size_t first) const {
    const auto& messages = m_Link.Messages();
    for (size_t i = first; i < messages.size(); ++i) {
        Error(OneLine(messages[i]));
    }
    return messages.size() > first;
}

bool Run::PassesGuards(OperatorCommand command) {
    ControllerData& data = m_Link.Data();
    RecordedPrompts& prompts = m_Link.OperatorPrompts();
    const size_t first = prompts.texts.size();
    if (PassesExchangeGuard(data, command, prompts) && PassesSetupModeGuard(data, prompts)) {
        return true;
    }
    TellMessages(first);
    return false;
}

void Run::Print(const UnitReport& report) const {
    if (m_Request.json) {
        std::fprintf(m_Io.out, "%s\n", report.json.c_str());
    } else {
        std::fputs(TerminalText(report.text).c_str(), m_Io.out);
    }
    std::fflush(m_Io.out);
}

int Run::Execute() {
    if (const int code = ReadInputFile(); code != kExitOk) {
        return code;
    }
    std::string error;
    if (!m_Session.Open(m_Request.port, error, m_Io.interrupt)) {
        if (const int signalNumber = Interrupted(); signalNumber != 0) {
            return InterruptedExit(signalNumber);
        }
        Error("cannot open " + m_Request.port + ": " + error);
        return kExitPort;
    }
    int code = Handshake();
    if (code == kExitOk) {
        switch (m_Request.command) {
            case HeadlessCommand::Info:
                code = Info();
                break;
            case HeadlessCommand::Status:
                code = Status();
                break;
            case HeadlessCommand::Diagnose:
                code = Diagnose();
                break;
            case HeadlessCommand::LcdRead:
            case HeadlessCommand::LcdWrite:
                code = LcdTransfer();
                break;
            case HeadlessCommand::UploadDefaults:
                code = UploadDefaults();
                break;
            default:
                code = SingleRequest();
                break;
        }
    }
    m_Session.Close();
    if (const uint64_t lost = m_Session.BytesLost(); lost > 0) {
        Error(std::to_string(lost) +
              " received bytes were dropped: they came faster than they were read");
    }
    return code;
}

// The window's start-up: CONNECT, ANTENNA_INFO, REGION_INFO, every satellite of the region,
// then the STATUS poll. It is over when its exchange has ended.
int Run::Handshake() {
    ControllerData& data = m_Link.Data();
    BeginHandshake(data, m_Link);
    const bool over =
        RunUntil([&] { return data.transfer.exchange != Exchange::Handshake; }, kHandshake);
    if (!over) {
        return Failure("the start-up handshake did not end");
    }
    if (m_Link.Answers(CONNECT) == 0) {
        Error("no answer from the unit: CONNECT was sent " +
              std::to_string(data.connect_retry_count + 1) + " times");
        return kExitFailed;
    }
    const bool complete = m_Link.TimerRunning(STATUS) && m_Link.Answers(REGION_INFO) > 0 &&
                          data.transfer.download_cursor >= data.default_data.satellite_count;
    if (!complete) {
        if (!TellMessages(0)) {
            Error("the unit did not send all its data (the start-up handshake ended early)");
        }
        return kExitFailed;
    }
    return kExitOk;
}

// The poll the handshake started: its next answer, or every answer with --follow.
int Run::Status() {
    int printed = 0;
    m_Link.onStatus = [&] {
        Print(StatusReport(m_Link.Data()));
        ++printed;
    };
    const bool done = RunUntil([&] { return !m_Request.follow && printed > 0; }, kPoll);
    return done ? kExitOk : Failure("STATUS");
}

int Run::Diagnose() {
    ControllerData& data = m_Link.Data();
    if (!PassesGuards(OperatorCommand::DiagnosisStart)) {
        return kExitFailed;
    }
    RequestDiagnosis(true, data, m_Link);
    const auto stopped = [&] { return m_Link.Answers(DIAGNOSIS_STOP) > 0; };
    if (!RunUntil(stopped, kDiagnosis)) {
        if (Interrupted() != 0 && !m_Session.LinkLost()) {
            RequestDiagnosis(false, data, m_Link);
            m_Link.RunUntil(
                stopped, [] { return false; }, kDiagnosisStop);
        }
        return Failure("the diagnosis did not end");
    }
    Print(DiagnosisReport(data));
    return DiagnosisPassed(data) ? kExitOk : kExitFailed;
}

// "Antenna Restart", "Setup Mode" and "  Target    Change": one request, re-sent each second
// until its answer. The command line is the operator's answer to the window's question.
int Run::SingleRequest() {
    ControllerData& data = m_Link.Data();
    uint8_t code = 0;
    switch (m_Request.command) {
        case HeadlessCommand::Restart:
            code = ANTENNA_RESTART;
            RequestAntennaRestart(m_Link);
            break;
        case HeadlessCommand::SetupMode:
            code = SETUP_MODE;
            RequestSetupMode(m_Link);
            break;
        default: {
            code = TARGET_CHANGE;
            if (!PassesExchangeGuard(data, OperatorCommand::TargetChange,
                                     m_Link.OperatorPrompts())) {
                TellMessages(0);
                return kExitFailed;
            }
            const int count = data.CurrentRegion().satellite_count;
            if (m_Request.target > count) {
                Error("target " + std::to_string(m_Request.target) + ": the region has " +
                      std::to_string(count) + " satellites");
                return kExitUsage;
            }
            const auto index = static_cast<uint8_t>(m_Request.target - 1);
            if (index == data.selection.target_index) {
                Error("satellite " + std::to_string(m_Request.target) +
                      " is the target already: nothing sent");
                return kExitOk;
            }
            RequestTargetChange(index, data, m_Link);
            break;
        }
    }
    if (!RunUntil([&] { return m_Link.Answers(code) > 0; }, kSingleRequest)) {
        return Failure(AcuCatalogue(code).name);
    }
    Print(CommandReport(m_Request, data));
    return kExitOk;
}

int Run::ReadInputFile() {
    const bool lcd = m_Request.command == HeadlessCommand::LcdWrite;
    if (!lcd && m_Request.command != HeadlessCommand::UploadDefaults) {
        return kExitOk;
    }
    const auto lines = ReadTextFileLines(m_Request.file, lcd ? kLcdFileLastLine : kSifMaxLines);
    if (!lines) {
        Error("cannot read " + m_Request.file +
              " (not a readable regular file, or larger than a text file can be)");
        return kExitFile;
    }
    if (!lcd) {
        // Checked on data of its own now; taken into the unit's data after the handshake, which
        // would otherwise replace the file's current region with the unit's.
        const auto scratch = std::make_unique<ControllerData>();
        if (const auto problem = ParseSatelliteInformationFile(*lines, *scratch)) {
            Error(OneLine(Format(kRefusedFileMessage, problem->line, problem->what.c_str())));
            return kExitFile;
        }
        m_SifLines = *lines;
        return kExitOk;
    }
    // The unit's texts are not known here: a file without all fourteen would send blanks.
    if (lines->size() < static_cast<size_t>(kLcdFileLastLine)) {
        Error(m_Request.file + " has " + std::to_string(lines->size()) +
              " lines; a .lcd file has " + std::to_string(kLcdFileLastLine));
        return kExitFile;
    }
    ParseLcdFile(*lines, m_Link.Data().LcdDisplayData);
    return kExitOk;
}

// The LCD font page's "Read" and the LCD view's "Write": five blocks, each answer sends the next.
int Run::LcdTransfer() {
    ControllerData& data = m_Link.Data();
    const bool read = m_Request.command == HeadlessCommand::LcdRead;
    if (!PassesGuards(read ? OperatorCommand::LcdRead : OperatorCommand::LcdWrite)) {
        return kExitFailed;
    }
    const uint8_t last = read ? LCD_READ_5 : LCD_WRITE_5;
    read ? RequestLcdRead(data, m_Link) : RequestLcdWrite(data, m_Link);
    if (!RunUntil([&] { return m_Link.Answers(last) > 0; }, kLcdTransfer)) {
        return Failure(AcuCatalogue(last).name);
    }
    if (std::string error; read && !WriteLcdFile(m_Request.file, data.LcdDisplayData, &error)) {
        Error("cannot write " + error);
        return kExitFile;
    }
    Print(LcdReport(m_Request, data));
    return kExitOk;
}

// "   Load   Default Data" with the file, then "Update Default Data": the regions and satellites
// one frame at a time, each step's answer within its time.
int Run::UploadDefaults() {
    ControllerData& data = m_Link.Data();
    if (!PassesGuards(OperatorCommand::UpdateDefaultData)) {
        return kExitFailed;
    }
    ParseSatelliteInformationFile(m_SifLines, data);
    data.default_data.loaded = true;
    const RegionListsPlan plan = PlanRegionLists(data.default_data);
    data.selection.continent = static_cast<uint8_t>(plan.continent);
    data.selection.region = static_cast<uint8_t>(plan.region);
    RefreshRegion(plan.region, data, m_Link);

    m_Link.onProgress = [this](int position, int total) { ShowProgress(position, total); };
    const size_t messages = m_Link.Messages().size();
    BeginDefaultDataUpdate(data, m_Link);
    const bool ended = RunUntil(
        [&] {
            return m_Link.Answers(DATA_UPDATE_END) > 0 ||
                   data.transfer.exchange != Exchange::OperatorUpload;
        },
        kUpload);
    if (m_ProgressShown) {
        std::fputc('\n', m_Io.progress);
    }
    if (m_Link.Answers(DATA_UPDATE_END) == 0) {
        if (ended && TellMessages(messages)) {
            return kExitFailed;
        }
        return Failure("the upload did not end");
    }
    const TransferState& t = data.transfer;
    UnitReport report;
    report.text = Format("Default data uploaded from %s: %u steps\n", m_Request.file.c_str(),
                         t.progress_count);
    report.json = JsonObject()
                      .Text("command", "upload-defaults")
                      .Text("file", m_Request.file)
                      .Whole("steps", t.progress_count)
                      .Json();
    Print(report);
    return kExitOk;
}

void Run::ShowProgress(int position, int total) {
    if (m_Io.progress == nullptr) {
        return;
    }
    std::fprintf(
        m_Io.progress, "\r%s%%  %d / %d steps",
        ProgressPercentText(static_cast<uint32_t>(position), static_cast<uint32_t>(total)).c_str(),
        position, total);
    std::fflush(m_Io.progress);
    m_ProgressShown = true;
}

}  // namespace

int RunHeadlessController(const HeadlessRequest& request, const ControllerIo& io) {
    return Run(request, io).Execute();
}

}  // namespace orv
