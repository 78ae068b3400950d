// One exchange with the unit at a time, driven through the real windows against the in-process
// unit with the manual clock: a request confirmed in a box never reaches the next connection, an
// answer received before a Disconnect is not handled after it, a second exchange is refused
// while one runs, and the late answers of an ended exchange change nothing and send nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controller/main/page_host.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

const std::string kAllContinents = SAMPLES_DIR "/all_continents.sif";
const std::string kLcdTexts = SAMPLES_DIR "/acu_texts.lcd";

const ShownMessage kRefused{" Data transfer in progress !!! \r\n Try again after it has finished. ",
                            Buttons::Ok, Icon::Exclamation};
const ShownMessage kStoppedAnswering{
    " The unit stopped answering !!! \r\n The data on the unit may be incomplete. ", Buttons::Ok,
    Icon::Exclamation};

class OneExchangeTest : public MainWindowTest {
  protected:
    // Connected, the handshake done, the antenna in setup mode; written bytes start afresh.
    void InSetupMode() {
        ConnectWithHandshake();
        window->Data().acu_status.setup_mode = true;
        ForgetWritten();
        prompts.ClearRecords();
    }

    void LoadSif(const std::string& path) {
        prompts.QueueFile(path);
        ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
        ASSERT_TRUE(window->Data().default_data.loaded);
        prompts.ClearRecords();
    }

    // The Administrator page's "LCD Display Font" shows the LCD font page.
    void OpenFontPage() {
        window->ShowPage(kAdministratorPageIndex);
        ASSERT_TRUE(
            window_test::Click(window->AdministratorPage(), administrator::kLcdDisplayFont));
        ASSERT_TRUE(window->LcdFontPage().IsWindowVisible());
    }

    // "View ＆ Write" shows the LCD view.
    void OpenView() {
        OpenFontPage();
        ASSERT_TRUE(window_test::Click(window->LcdFontPage(), lcd_font::kViewAndWrite));
        ASSERT_TRUE(window->LcdViewWindow().IsWindowVisible());
    }

    // The operator's upload under way: the progress window up, the main window disabled.
    void OperatorUploadUnderWay() {
        LoadSif(kAllContinents);
        ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
        ASSERT_TRUE(window->UpdateProgressWindow().IsWindowVisible());
        ASSERT_FALSE(window->IsWindowEnabled());
    }

    // Lets the clock run for `ms`, the in-process unit answering every request meanwhile.
    void RunServing(int ms) {
        for (int t = 0; t < ms; t += 100) {
            clock.Advance(100);
            Serve();
        }
    }

    bool Sent(uint8_t first, uint8_t last) const {
        const std::vector<uint8_t> codes = SentCodes();
        return std::any_of(codes.begin(), codes.end(),
                           [&](uint8_t code) { return code >= first && code <= last; });
    }

    size_t Count(const ShownMessage& message) {
        const auto& shown = Shown();
        return static_cast<size_t>(std::count(shown.begin(), shown.end(), message));
    }

    void Reconnect() {
        ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
        ASSERT_TRUE(window_test::Click(*window, kConnectButton));
        ASSERT_TRUE(window->Data().connected);
    }
};

// "Factory Setting" and "Setup Mode" confirmed after the link dropped while the question was
// open: nothing goes out then, and nothing on the next connection either.
TEST_F(OneExchangeTest, ACommandConfirmedAfterTheLinkDroppedNeverReachesTheNextUnit) {
    struct Case {
        const char* question;
        int button;
        uint8_t code;
    };
    const Case cases[] = {
        {"Do you want to factory default setting?", kFactorySettingButton, FACTORY_SETTING},
        {" Antenna Setup mode?", kSetupModeButton, SETUP_MODE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Start();
        InSetupMode();
        prompts.SetWhileOpen([&](const ShownMessage& shown) {
            if (shown.text == c.question) {  // the unit is unplugged meanwhile
                port->connected = false;
                window->OnLinkLost();
            }
        });
        ASSERT_TRUE(window_test::Click(*window, c.button));  // answered with Yes / OK
        prompts.SetWhileOpen(nullptr);
        ASSERT_FALSE(window->Data().connected);
        EXPECT_FALSE(window->IsTimerRunning(c.code)) << "nothing armed on the closed port";

        Reconnect();
        RunServing(10000);
        EXPECT_FALSE(Sent(c.code, c.code)) << "went out on the next connection";
        EXPECT_TRUE(window->IsWindowEnabled());
    }
}

// An LCD write answer already in the ring when the operator presses Disconnect: its receive
// notification comes after the Disconnect and handles nothing; the next connection goes on
// with no write.
TEST_F(OneExchangeTest, AnAnswerReceivedBeforeDisconnectIsNotHandledAfterIt) {
    InSetupMode();
    OpenView();
    ASSERT_TRUE(window_test::Click(window->LcdViewWindow(), lcd_view::kWrite));
    ASSERT_EQ(SentCodes(), std::vector<uint8_t>{LCD_WRITE_1});
    for (uint8_t byte : EncodeFrame(std::vector<uint8_t>{LCD_WRITE_1})) {
        port->queue.Push(byte);  // received; its notification is still on its way
    }
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    window->OnSerialReceive(0);
    EXPECT_EQ(port->queue.Count(), 0);
    for (int code = CONNECT; code <= kLastAcuCode; ++code) {
        EXPECT_FALSE(window->IsTimerRunning(code)) << code;
    }

    ForgetWritten();
    Reconnect();
    RunServing(10000);
    EXPECT_FALSE(Sent(LCD_WRITE_1, LCD_WRITE_5));
    for (const ShownMessage& shown : Shown()) {
        EXPECT_NE(shown.text, " LCD display data write complete !!! ");
    }
    EXPECT_FALSE(window->Data().busy);
}

// The unit's own upload runs: "Update Default Data" and "   Load   Default Data" are refused with
// one box each and send nothing; the upload walks on alone and ends with DATA_LOAD_END.
TEST_F(OneExchangeTest, TheUnitsUploadRefusesASecondExchange) {
    InSetupMode();
    LoadSif(kAllContinents);
    ForgetWritten();
    Receive(acusim::AcuDevice::DataLoadBegin());
    ASSERT_EQ(SentCodes(), std::vector<uint8_t>{DATA_LOAD_REGION});

    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    prompts.QueueFile(SAMPLES_DIR "/single_region.sif");
    ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
    EXPECT_EQ(Shown(), (std::vector<ShownMessage>{kRefused, kRefused}));
    EXPECT_TRUE(prompts.FileFilters().empty()) << "no file dialog";
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{DATA_LOAD_REGION});
    EXPECT_FALSE(window->UpdateProgressWindow().IsWindowVisible());

    Serve();
    EXPECT_FALSE(Sent(DATA_UPDATE_BEGIN, DATA_UPDATE_END));
    const std::vector<uint8_t> codes = SentCodes();
    const auto end = std::find(codes.begin(), codes.end(), DATA_LOAD_END);
    ASSERT_NE(end, codes.end()) << "the upload ran to its end";
    // Six continents of the file, each with at least its region 0, then its satellites.
    EXPECT_GE(std::count(codes.begin(), end, DATA_LOAD_REGION), 6);
    EXPECT_EQ(std::count(codes.begin(), end, DATA_LOAD_SATELLITE),
              window->Data().default_data.satellite_count);
}

// "   Load   Default Data" during the start-up handshake is refused (the handshake's region would
// replace the file's); once the handshake is over the same click loads.
TEST_F(OneExchangeTest, LoadDefaultDataDuringTheHandshakeIsRefused) {
    AutoConnect();  // the handshake has begun, nothing answered yet
    prompts.QueueFile(kAllContinents);
    ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
    EXPECT_EQ(Shown(), std::vector<ShownMessage>{kRefused});
    EXPECT_TRUE(prompts.FileFilters().empty());
    EXPECT_FALSE(window->Data().default_data.loaded);

    Serve();  // the handshake runs to the poll
    ASSERT_TRUE(window->IsTimerRunning(STATUS));
    ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
    EXPECT_EQ(prompts.FileFilters().size(), 1u);
    EXPECT_TRUE(window->Data().default_data.loaded);
    EXPECT_EQ(Shown().size(), 1u);
}

// "Font Load" during an LCD write is refused: the write sends the texts it started with.
TEST_F(OneExchangeTest, LoadingAnLcdFileDuringAnLcdWriteIsRefused) {
    InSetupMode();
    OpenView();
    const auto before = window->Data().LcdDisplayData;
    ASSERT_TRUE(window_test::Click(window->LcdViewWindow(), lcd_view::kWrite));
    window->LcdViewWindow().ShowWindow(false);
    prompts.QueueFile(kLcdTexts);
    ASSERT_TRUE(window_test::Click(window->LcdFontPage(), lcd_font::kFontLoad));
    EXPECT_EQ(Shown(), std::vector<ShownMessage>{kRefused});
    EXPECT_TRUE(prompts.FileFilters().empty());
    EXPECT_EQ(window->Data().LcdDisplayData, before);

    Serve();
    EXPECT_EQ(SentCodes(), (std::vector<uint8_t>{LCD_WRITE_1, LCD_WRITE_2, LCD_WRITE_3, LCD_WRITE_4,
                                                 LCD_WRITE_5}));
    EXPECT_EQ(Shown().back().text, " LCD display data write complete !!! ");
}

// During the operator's upload the LCD view stays readable, but its "Write" and "Close" are
// refused: no LCD write between the upload's frames, and the progress window stays in front.
TEST_F(OneExchangeTest, TheLcdViewsCommandsAreRefusedDuringAnUpload) {
    InSetupMode();
    OpenView();
    OperatorUploadUnderWay();
    View_LCD_Display& view = window->LcdViewWindow();
    ASSERT_TRUE(view.IsWindowVisible());

    ASSERT_TRUE(window_test::Click(view, lcd_view::kWrite));
    ASSERT_TRUE(window_test::Click(view, lcd_view::kClose));
    EXPECT_EQ(Shown(), (std::vector<ShownMessage>{kRefused, kRefused}));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{DATA_UPDATE_BEGIN});
    EXPECT_TRUE(window->UpdateProgressWindow().IsWindowVisible());
    EXPECT_EQ(window->CurrentPage(), &window->UpdateProgressWindow());
    // With ORV_SCREENSHOT_DIR set, the three windows as the operator sees them now.
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string base = std::string(directory) + "/upload_with_lcd_view_";
        EXPECT_TRUE(window_test::SaveImage(*window, base + "main.png"));
        EXPECT_TRUE(window_test::SaveImage(window->UpdateProgressWindow(), base + "progress.png"));
        EXPECT_TRUE(window_test::SaveImage(view, base + "view.png"));
    }

    Serve();  // the upload runs to its end undisturbed
    EXPECT_FALSE(Sent(LCD_WRITE_1, LCD_WRITE_5));
    EXPECT_TRUE(Sent(DATA_UPDATE_END, DATA_UPDATE_END));
    EXPECT_FALSE(window->UpdateProgressWindow().IsWindowVisible());
    EXPECT_TRUE(window->IsWindowEnabled());
}

// An exchange that ended because the unit stopped answering: an answer that comes afterwards
// changes nothing and sends nothing, and the operator is told once.
TEST_F(OneExchangeTest, LateAnswersOfAnEndedExchangeChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> begin;  // runs the exchange up to a request left unanswered
        int waitMs;                   // until the exchange gives up
        std::vector<uint8_t> late;
    };
    const std::vector<Case> cases = {
        {"operator upload",
         [&] {
             OperatorUploadUnderWay();
             Receive({DATA_UPDATE_BEGIN});  // DATA_UPDATE_REGION goes out, never answered
         },
         2000,
         {DATA_UPDATE_REGION}},
        {"unit upload",
         [&] {
             LoadSif(kAllContinents);
             Receive(acusim::AcuDevice::DataLoadBegin());
         },
         2000,
         {DATA_LOAD_REGION}},
        {"factory setting",
         [&] {
             ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
             Receive({FACTORY_SETTING, 0x00, 0x14});
         },
         10000,
         {FACTORY_PROGRESS, 0x00, 0x05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        InSetupMode();
        c.begin();
        clock.Advance(c.waitMs);
        ASSERT_EQ(Count(kStoppedAnswering), 1u);
        ASSERT_TRUE(window->IsWindowEnabled());
        ASSERT_EQ(window->Data().transfer.exchange, Exchange::None);

        // The operator starts an LCD read meanwhile: the late answers must not touch it.
        OpenFontPage();
        ASSERT_TRUE(window_test::Click(window->LcdFontPage(), lcd_font::kRead));
        ForgetWritten();
        Receive(c.late);
        Receive({FACTORY_DONE});
        EXPECT_EQ(SentCodes(), std::vector<uint8_t>{}) << "nothing sent";
        EXPECT_TRUE(window->Data().busy) << "the read's wait cursor stays";
        EXPECT_FALSE(window->UpdateProgressWindow().IsWindowVisible());
        EXPECT_FALSE(window->LoadProgressWindow().IsWindowVisible());
        for (int code = DATA_LOAD_BEGIN; code <= DATA_UPDATE_END; ++code) {
            EXPECT_FALSE(window->IsTimerRunning(code)) << code;
        }
        clock.Advance(5000);
        EXPECT_EQ(Count(kStoppedAnswering), 1u) << "told once";
    }
}

// Every command the rule covers asks the one rule: for each command and each exchange
// running, the command is refused (one box, nothing sent, no file dialog) exactly when the
// rule says so.
TEST_F(OneExchangeTest, EveryCoveredCommandFollowsTheRule) {
    struct Command {
        OperatorCommand command;
        const char* name;
        std::function<void()> press;
    };
    // A click on a button of the LCD font page or of the LCD view, the window shown first.
    auto onFontPage = [&](int id) {
        return [&, id] {
            OpenFontPage();
            ASSERT_TRUE(window_test::Click(window->LcdFontPage(), id));
        };
    };
    auto onView = [&](int id) {
        return [&, id] {
            window->ShowLcdView();
            ASSERT_TRUE(window_test::Click(window->LcdViewWindow(), id));
        };
    };
    const std::vector<Command> commands = {
        {OperatorCommand::UpdateDefaultData, "Update Default Data",
         [&] { ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton)); }},
        // The Administrator page's hidden buttons.
        {OperatorCommand::UpdateDefaultData, "Update Factory Data",
         [&] { window->UpdateFactoryData(); }},
        {OperatorCommand::LoadDefaultData, "Load Default Data",
         [&] { ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton)); }},
        {OperatorCommand::LoadDefaultData, "Load Factory Data", [&] { window->LoadFactoryData(); }},
        {OperatorCommand::GetAntennaInformation, "Get Antenna Information",
         [&] { ASSERT_TRUE(window_test::Click(*window, kGetAntennaInfoButton)); }},
        {OperatorCommand::TargetChange, "Target Change",
         [&] {
             const int other = window->Data().selection.target_index == 0 ? 1 : 0;
             ASSERT_TRUE(window_test::Pick(*window, kSatelliteCombo, other));
             ASSERT_TRUE(window_test::Click(*window, kTargetChangeButton));
         }},
        {OperatorCommand::FactorySetting, "Factory Setting",
         [&] { ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton)); }},
        {OperatorCommand::DiagnosisStart, "Diagnosis Start",
         [&] {
             window->ShowPage(kDiagnosisPageIndex);
             ASSERT_TRUE(
                 window_test::Click(window->DiagnosisPage(), antenna_diagnosis::kStartStop));
         }},
        {OperatorCommand::DiagnosisStop, "Diagnosis Stop",
         [&] {
             window->Data().diagnosis_button_state = 0;
             window->ShowPage(kDiagnosisPageIndex);
             ASSERT_TRUE(
                 window_test::Click(window->DiagnosisPage(), antenna_diagnosis::kStartStop));
         }},
        {OperatorCommand::LcdRead, "Read", onFontPage(lcd_font::kRead)},
        {OperatorCommand::LcdWrite, "Write", onView(lcd_view::kWrite)},
        {OperatorCommand::LcdFileLoad, "Font Load", onFontPage(lcd_font::kFontLoad)},
        {OperatorCommand::LcdViewAndWrite, "View & Write", onFontPage(lcd_font::kViewAndWrite)},
        {OperatorCommand::LcdViewClose, "Close", onView(lcd_view::kClose)},
    };
    const Exchange exchanges[] = {Exchange::None,           Exchange::Handshake,
                                  Exchange::UnitUpload,     Exchange::OperatorUpload,
                                  Exchange::FactorySetting, Exchange::LcdRead,
                                  Exchange::LcdWrite,       Exchange::Diagnosis};
    for (const Command& command : commands) {
        for (Exchange running : exchanges) {
            SCOPED_TRACE(std::string(command.name) + " while exchange " +
                         std::to_string(static_cast<int>(running)) + " runs");
            Start();
            InSetupMode();
            window->Data().default_data.loaded = true;
            window->Data().transfer.exchange = running;
            prompts.QueueFile(std::nullopt);  // a file dialog, if one opens, is cancelled
            command.press();
            const bool refused = CommandRefused(command.command, running);
            const auto& shown = Shown();
            EXPECT_EQ(std::count(shown.begin(), shown.end(), kRefused), refused ? 1 : 0);
            if (refused) {
                EXPECT_EQ(shown.size(), 1u) << "the refusal is the only box";
                EXPECT_TRUE(SentCodes().empty());
                EXPECT_TRUE(prompts.FileFilters().empty());
                EXPECT_EQ(window->Data().transfer.exchange, running);
            }
        }
    }
}

}  // namespace
}  // namespace orv::test
