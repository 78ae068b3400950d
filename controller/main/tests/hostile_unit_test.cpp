// The main window against a faulty or hostile unit, on the recording port: answers nobody asked
// for, boxes raised while a box is open, a frame cut by a hang-up, a line that refuses output.
#include <gtest/gtest.h>

#include <vector>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// The codes whose answer shows a message box.
constexpr uint8_t kBoxCodes[] = {EDIT_SATELLITE,         SET_LOCAL_FREQUENCY, SET_DISEQC,
                                 SET_ANTENNA_PARAMETERS, LCD_WRITE_5,         LCD_READ_5};

class HostileUnitTest : public MainWindowTest {
  protected:
    // An answer arrives; notes that the receive handler is running meanwhile.
    void ReceiveNoting(const std::vector<uint8_t>& payload) {
        m_InReceive = true;
        Receive(payload);
        m_InReceive = false;
    }
    bool m_InReceive = false;
};

// A box opened inside the receive handler would run its event loop there, which goes on
// receiving and would open the next box inside it: the same answer again and again would nest
// boxes until the stack overflowed. Boxes open one at a time, from the event loop.
TEST_F(HostileUnitTest, BoxesOpenOneAtATimeAndNeverInsideTheReceiveHandler) {
    ConnectWithHandshake();
    int openedInsideReceive = 0;
    prompts.SetWhileOpen([&](const ShownMessage&) {
        openedInsideReceive += m_InReceive ? 1 : 0;
        if (prompts.Messages().size() == 1) {
            // The box's event loop runs: more answers come, each raising its box.
            for (int i = 0; i < 50; ++i) {
                window->SendCommand(SET_DISEQC);
                ReceiveNoting({SET_DISEQC});
                window->SendCommand(EDIT_SATELLITE);
                ReceiveNoting({EDIT_SATELLITE});
                window_test::ProcessEvents();
            }
        }
    });
    window->SendCommand(EDIT_SATELLITE);
    ReceiveNoting({EDIT_SATELLITE});
    EXPECT_TRUE(prompts.Messages().empty()) << "the box waits for the event loop";
    ASSERT_TRUE(window_test::WaitUntil([&] { return prompts.Messages().size() >= 2; }));
    window_test::ProcessEvents();

    EXPECT_EQ(openedInsideReceive, 0);
    EXPECT_EQ(prompts.MostOpenAtOnce(), 1);
    const std::vector<ShownMessage> expected = {
        {" Edit Satellite Information Complete !!! ", Buttons::Ok, Icon::Exclamation},
        {" Set DiSEqc USE Complete !!! ", Buttons::Ok, Icon::Exclamation},
    };
    EXPECT_EQ(prompts.Messages(), expected) << "each message once while boxes are open";
    EXPECT_TRUE(window->IsTimerRunning(STATUS)) << "polling goes on";
}

// Every box-opening answer, again and again, without its request: nothing happens.
TEST_F(HostileUnitTest, UnaskedAnswersShowNoBoxAndStartNothing) {
    ConnectWithHandshake();
    ForgetWritten();
    window->Data().diagnosis_button_state = 0;  // a diagnosis under way
    const std::vector<uint8_t> lcdRead(81, 'A');
    for (int round = 0; round < 200; ++round) {
        for (uint8_t code : kBoxCodes) {
            std::vector<uint8_t> payload = code == LCD_READ_5 ? lcdRead : std::vector<uint8_t>{};
            payload.insert(payload.begin(), code);
            Receive(payload);
        }
        // The starts of the LCD chains, the handshake, the uploads.
        for (uint8_t code : {LCD_WRITE_1, LCD_READ_1, CONNECT, ANTENNA_INFO, DATA_UPDATE_BEGIN,
                             DATA_LOAD_REGION, DIAGNOSIS_STOP}) {
            Receive({code, 1});
        }
    }
    window_test::ProcessEvents();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{}) << "no chain started";
    EXPECT_EQ(window->Data().diagnosis_button_state, 0);
}

// An unasked FACTORY_SETTING answer disabled the main window until a FACTORY_DONE came, which
// might be never.
TEST_F(HostileUnitTest, AnUnaskedFactorySettingAnswerLeavesTheWindowEnabled) {
    ConnectWithHandshake();
    Receive({FACTORY_SETTING, 0x00, 0x14});
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(window->LoadProgressWindow().IsWindowVisible());
    EXPECT_FALSE(window->Data().busy);

    // Asked for, it shows the progress window; the unit's progress and end reports follow.
    window->Data().acu_status.setup_mode = true;
    ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));  // answered with Yes
    Receive({FACTORY_SETTING, 0x00, 0x14});
    EXPECT_FALSE(window->IsWindowEnabled());
    EXPECT_TRUE(window->LoadProgressWindow().IsWindowVisible());
    Receive({FACTORY_PROGRESS, 0x00, 0x0A});
    Receive({FACTORY_DONE});
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(window->LoadProgressWindow().IsWindowVisible());
}

// One request, one answer: the ACU answering every re-sent copy shows one box.
TEST_F(HostileUnitTest, ARequestSentAgainIsAnsweredOnce) {
    ConnectWithHandshake();
    for (int i = 0; i < 3; ++i) {
        window->SendCommand(SET_LOCAL_FREQUENCY);
    }
    for (int i = 0; i < 3; ++i) {
        Receive({SET_LOCAL_FREQUENCY});
        window_test::ProcessEvents();
    }
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

// A frame cut by a hang-up stayed in the assembler and swallowed the next connection's first
// answers: the reconnect's handshake failed.
TEST_F(HostileUnitTest, AFrameCutByAHangUpLeavesNothingForTheNextConnection) {
    ConnectWithHandshake();
    for (int cut = 1; cut <= 28; cut += 3) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> status(25, 0);
        status[0] = STATUS;
        const std::vector<uint8_t> frame = EncodeFrame(status);
        for (int i = 0; i < cut; ++i) {
            port->queue.Push(frame[static_cast<size_t>(i)]);
        }
        window->OnSerialReceive(0);
        port->connected = false;  // the line drops
        window->OnLinkLost();
        ASSERT_FALSE(window->Data().connected);

        ForgetWritten();
        ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
        ASSERT_TRUE(window_test::Click(*window, kConnectButton));
        Serve();
        EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, kBlue);
        EXPECT_FALSE(window->Data().busy);
        ASSERT_GE(SentCodes().size(), 4u);
        EXPECT_EQ(SentCodes().back(), STATUS) << "the handshake ran to the poll";
    }
}

// An answer to a request the line refused to take is no answer.
TEST_F(HostileUnitTest, ARequestTheLineRefusedIsNotAwaited) {
    ConnectWithHandshake();
    port->refuseWrites = true;
    window->SendCommand(EDIT_SATELLITE);
    port->refuseWrites = false;
    Receive({EDIT_SATELLITE});
    window_test::ProcessEvents();
    EXPECT_TRUE(prompts.Messages().empty());
}

// A request of the earlier connection is not awaited on the next one.
TEST_F(HostileUnitTest, ANewConnectionAwaitsNothingOfTheLastOne) {
    ConnectWithHandshake();
    window->SendCommand(SET_DISEQC);
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    Receive({SET_DISEQC});
    window_test::ProcessEvents();
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace orv::test
