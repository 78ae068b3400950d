// Answers act only when asked for: the frame link's ledger in front of the real dispatcher, with
// the dispatcher's recording fake. Each class of the per-code rule, and the table itself.
#include "controller/protocol/request_ledger.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/frame_link.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "controller/protocol/retransmission.h"
#include "controller/protocol/tests/recording_actions.h"

namespace orv {
namespace {

using Calls = std::vector<std::string>;

// The recording fake, whose requests really go out through the link, as the main window's do.
class LinkedActions : public fakes::RecordingActions {
  public:
    FrameLink* link = nullptr;
    bool SendCommand(uint8_t code) override {
        RecordingActions::SendCommand(code);
        link->SendCommand(code);
        return true;
    }
};

class LedgerTest : public ::testing::Test {
  protected:
    LedgerTest() { actions.link = &link; }

    // A request goes out (as a button or a timer sends it).
    void Ask(uint8_t code) { link.SendCommand(code); }
    // An answer arrives; what the dispatcher did with it.
    Calls Answer(const std::vector<uint8_t>& payload) {
        actions.Clear();
        for (uint8_t byte : EncodeFrame(payload)) {
            ring.Push(byte);
        }
        link.OnReceive(ring);
        return actions.calls;
    }

    std::unique_ptr<ControllerData> owned = std::make_unique<ControllerData>();
    ControllerData& data = *owned;
    LinkedActions actions;
    ReceiveQueue ring;
    int written = 0;
    FrameLink link{
        [this](uint8_t code, uint8_t* staging) { return BuildRequest(code, data, {}, staging); },
        [this](const uint8_t*, size_t) {
            ++written;
            return true;
        },
        [this](const PayloadView& payload) { DispatchResponse(payload, data, actions); }};
};

std::vector<uint8_t> CodesWith(AnswerRule rule) {
    std::vector<uint8_t> codes;
    for (int code = 0; code <= 255; ++code) {
        if (RuleFor(static_cast<uint8_t>(code)) == rule) {
            codes.push_back(static_cast<uint8_t>(code));
        }
    }
    return codes;
}

TEST(AnswerRules, TheUnitsOwnReportsAreExemptEveryOtherCodeIsAsked) {
    EXPECT_EQ(CodesWith(AnswerRule::Report),
              (std::vector<uint8_t>{DATA_LOAD_BEGIN, STATUS, DIAGNOSIS_ITEM, DIAGNOSIS_RESULT,
                                    FACTORY_PROGRESS, FACTORY_DONE}));
    std::vector<uint8_t> unknown = CodesWith(AnswerRule::Unknown);
    ASSERT_EQ(unknown.size(), 2u + 213u);
    EXPECT_EQ(unknown[0], 0);
    EXPECT_EQ(unknown[1], 5);
    EXPECT_EQ(unknown[2], 43);
    EXPECT_EQ(CodesWith(AnswerRule::AskedForIndex), std::vector<uint8_t>{SATELLITE_INFO});
    EXPECT_EQ(CodesWith(AnswerRule::Asked).size(), 42u - 1u - 6u - 1u);
}

// Class "asked": without its request an answer does nothing at all (no timer stopped, no state,
// no chain, no box); with it, it acts once.
TEST_F(LedgerTest, AnAskedAnswerActsOnlyOnceAndOnlyAfterItsRequest) {
    for (uint8_t code : CodesWith(AnswerRule::Asked)) {
        SCOPED_TRACE(static_cast<int>(code));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Answer({code, 1, 2, 3}), Calls{}) << "unasked";
        }
        Ask(code);
        EXPECT_TRUE(link.Ledger().Outstanding(code));
        const Calls asked = Answer({code, 1, 2, 3});
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), "KillTimer(" + std::to_string(code) + ")");
        EXPECT_FALSE(link.Ledger().Outstanding(code));
        EXPECT_EQ(Answer({code, 1, 2, 3}), Calls{}) << "a second answer to one request";
        link.Reset();
    }
}

// Answers that end in a message box, and the factory setting's reports, change nothing and show
// nothing when nobody asked for them.
TEST_F(LedgerTest, UnaskedBoxAndFactoryAnswersShowNothing) {
    for (uint8_t code : {EDIT_SATELLITE, SET_LOCAL_FREQUENCY, SET_DISEQC, SET_ANTENNA_PARAMETERS,
                         LCD_WRITE_5, LCD_READ_5, LCD_WRITE_1, LCD_READ_1}) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(Answer({code}), Calls{});
        }
    }
    EXPECT_EQ(Answer({FACTORY_SETTING, 0x00, 0x14}), Calls{});
    EXPECT_FALSE(data.busy);

    Ask(FACTORY_SETTING);
    EXPECT_EQ(
        Answer({FACTORY_SETTING, 0x00, 0x14}),
        (Calls{"KillTimer(30)", "SetProgressRange(Load,20)", "SetProgressPosition(Load,0)",
               "ShowLoadProgressAsCurrentPage()", "EnableMainWindow(0)", "SetTimer(31,10000)"}));
}

// Class "report": the unit's own reports and the poll's answer act whenever they come.
TEST_F(LedgerTest, ReportsActWithoutARequest) {
    for (int i = 0; i < 3; ++i) {
        data.DiagnosisWord = 0;
        EXPECT_EQ(Answer({DATA_LOAD_BEGIN}),
                  (Calls{"KillTimer(6)", "SendCommand(7)", "SetTimer(7,2000)"}));
        EXPECT_FALSE(Answer({STATUS, 0, 3}).empty());
        EXPECT_EQ(Answer({DIAGNOSIS_ITEM, 1}), Calls{"DrawDiagnosisLamps(0x40000)"});
        EXPECT_EQ(Answer({DIAGNOSIS_RESULT, 1, 'P'}), Calls{"DrawDiagnosisLamps(0x80000)"});
        EXPECT_EQ(Answer({FACTORY_PROGRESS, 0, 1}).size(), 2u);
        EXPECT_EQ(Answer({FACTORY_DONE}), (Calls{"KillTimer(31)", "CloseProgressWindow(Load)"}));
    }
    // The upload that the unit's DATA_LOAD_BEGIN started goes on with answers to its requests.
    EXPECT_TRUE(link.Ledger().Outstanding(DATA_LOAD_REGION));
    // DIAGNOSIS_ITEM 11 sends DIAGNOSIS_STOP, whose answer is then awaited (while no other
    // exchange runs: the upload has ended).
    data.transfer.exchange = Exchange::None;
    Answer({DIAGNOSIS_ITEM, 11});
    EXPECT_TRUE(link.Ledger().Outstanding(DIAGNOSIS_STOP));
    EXPECT_EQ(Answer({DIAGNOSIS_STOP}).front(), "KillTimer(24)");
}

// Class "unknown": reaches the dispatcher, which ignores it.
TEST_F(LedgerTest, UnknownCodesDoNothing) {
    for (uint8_t code : std::initializer_list<uint8_t>{0, 5, 43, 200, 255}) {
        EXPECT_EQ(Answer({code, 1}), Calls{});
    }
}

// A bounding timer that gave up waiting does not make its answer unasked: a late answer still
// counts.
TEST_F(LedgerTest, ALateAnswerAfterABoundingTimerStillCounts) {
    Ask(ANTENNA_INFO);
    OnRequestTimer(ANTENNA_INFO, data, actions);
    const Calls late = Answer({ANTENNA_INFO});
    EXPECT_EQ(late, (Calls{"KillTimer(2)", "SendCommand(3)", "SetTimer(3,1000)"}));
}

// The handshake through the ledger: each answer's handler sends the next request, whose answer
// is then awaited.
TEST_F(LedgerTest, TheHandshakeChainsThroughTheLedger) {
    Ask(CONNECT);
    EXPECT_EQ(Answer({CONNECT, 2}).back(), "SetTimer(2,1000)");
    EXPECT_EQ(Answer({ANTENNA_INFO}).back(), "SetTimer(3,1000)");
    EXPECT_TRUE(link.Ledger().Outstanding(REGION_INFO));
    EXPECT_EQ(Answer({CONNECT, 2}), Calls{}) << "CONNECT was answered already";
}

// Per connection: a new connection awaits nothing; a request that did not go out is not awaited.
TEST_F(LedgerTest, ResetAndUnsentRequestsAwaitNothing) {
    Ask(SET_DISEQC);
    link.Reset();
    EXPECT_EQ(Answer({SET_DISEQC}), Calls{});

    FrameLink refusing(
        [](uint8_t code, uint8_t* staging) {
            staging[0] = code;
            return uint8_t{1};
        },
        [](const uint8_t*, size_t) { return false; }, [](const PayloadView&) {});
    refusing.SendCommand(SET_DISEQC);
    EXPECT_FALSE(refusing.Ledger().Outstanding(SET_DISEQC));
}

// SATELLITE_INFO asks for one working index (request byte 1) and its answer carries it back
// (answer byte 1): only the index asked last is taken. An answer for another index, late after
// its request was sent again, is passed over and leaves the request awaited.
TEST_F(LedgerTest, ASatelliteAnswerIsTakenOnlyForTheIndexAskedLast) {
    data.default_data.satellite_count = 5;
    data.transfer.exchange = Exchange::Handshake;
    data.transfer.download_cursor = 1;
    Ask(SATELLITE_INFO);
    struct Case {
        uint8_t index;
        bool taken;
    };
    for (const Case& c :
         {Case{0, false}, Case{2, false}, Case{255, false}, Case{1, true}, Case{1, false}}) {
        SCOPED_TRACE(int{c.index});
        const Calls calls = Answer({SATELLITE_INFO, c.index, 7});
        EXPECT_EQ(!calls.empty(), c.taken);
        if (c.taken) {
            EXPECT_EQ(calls.front(), "KillTimer(4)");
            EXPECT_EQ(data.WorkingSatellites[1].number, 7);
        }
    }
    // The next index is asked for now; the answer for the one before it is passed over.
    EXPECT_TRUE(link.Ledger().Outstanding(SATELLITE_INFO));
    EXPECT_EQ(data.transfer.download_cursor, 2u);
    EXPECT_EQ(Answer({SATELLITE_INFO, 1, 8}), Calls{});
    EXPECT_EQ(data.WorkingSatellites[1].number, 7);
    EXPECT_FALSE(Answer({SATELLITE_INFO, 2, 9}).empty());
    EXPECT_EQ(data.WorkingSatellites[2].number, 9);
}

TEST(RequestLedger, OneEntryPerCode) {
    const auto view = [](const std::vector<uint8_t>& bytes) {
        return PayloadView{bytes.data(), static_cast<uint8_t>(bytes.size())};
    };
    const std::vector<uint8_t> edit{EDIT_SATELLITE};
    const std::vector<uint8_t> status{STATUS};
    const std::vector<uint8_t> unknown{200};
    RequestLedger ledger;
    EXPECT_FALSE(ledger.Admit(view(edit)));
    ledger.Sent(view(edit));
    ledger.Sent(view(edit));
    EXPECT_TRUE(ledger.Admit(view(edit)));
    EXPECT_FALSE(ledger.Admit(view(edit)));
    ledger.Sent(view(status));  // a report is never outstanding
    EXPECT_FALSE(ledger.Outstanding(STATUS));
    EXPECT_TRUE(ledger.Admit(view(status)));
    ledger.Sent(view(unknown));
    EXPECT_FALSE(ledger.Outstanding(200));
}

}  // namespace
}  // namespace orv
