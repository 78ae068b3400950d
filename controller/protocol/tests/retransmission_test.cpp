/*
 * Feeds timer ids straight to OnRequestTimer and compares the ordered calls that the recording
 * actions collect, so no real timer or device is involved. Each test sets the exchange state it
 * needs in ControllerData, fires one or more expiries through Expire, then checks both the calls
 * and the state left behind, above all the busy flag. The same id can resend, end the wait or cut
 * a handshake short depending on that state, so the order of expiries within a test matters.
 */
#include "controller/protocol/retransmission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/tests/recording_actions.h"

namespace orv {
namespace {

using Calls = std::vector<std::string>;

class RetransmissionTest : public ::testing::Test {
  protected:
    std::unique_ptr<ControllerData> owned = std::make_unique<ControllerData>();
    // Bound to *owned, so it has to be declared after it: members are initialised in declaration
    // order.
    ControllerData& data = *owned;
    fakes::RecordingActions actions;

    // Clears the recording first, so the result holds this expiry's calls alone. The data is not
    // reset, which lets repeated calls build up the resend counts.
    Calls Expire(int id) {
        actions.Clear();
        OnRequestTimer(id, data, actions);
        return actions.calls;
    }
};

// The outcomes split on busy: Resend and Nothing leave it set, while the three End outcomes kill
// the timer and clear it.
enum class Expect { Resend, EndWait, EndUpload, EndFactory, Nothing };

TEST_F(RetransmissionTest, ExpiryByTimerId) {
    // Timer 1 is absent because its outcome depends on connect_retry_count; it has its own test
    // below.
    std::vector<std::pair<int, Expect>> cases = {
        {2, Expect::EndWait},     {0, Expect::Nothing},  {5, Expect::Nothing},
        {6, Expect::Nothing},     {22, Expect::Nothing}, {23, Expect::Nothing},
        {31, Expect::EndFactory}, {32, Expect::Nothing}, {43, Expect::Nothing},
        {100, Expect::Nothing},   {-1, Expect::Nothing},
    };
    // Outside the start-up handshake its steps' timers only bound the wait.
    for (int id : {3, 4}) {
        cases.emplace_back(id, Expect::EndWait);
    }
    for (int id : {7, 8, 9, 10, 11, 12, 13}) {
        cases.emplace_back(id, Expect::EndUpload);
    }
    // Both ends are included, giving 8 + 7 + 10 = 25 ids. The ids in the gaps, 22, 23, 31 and 32,
    // and 43 just past the end are listed in the table above.
    for (auto [first, last] : {std::pair{14, 21}, std::pair{24, 30}, std::pair{33, 42}}) {
        for (int id = first; id <= last; ++id) {
            cases.emplace_back(id, Expect::Resend);
        }
    }
    for (const auto& [id, expect] : cases) {
        SCOPED_TRACE(id);
        // Set again for every id, since an End case before it has cleared the flag.
        data.busy = true;
        const Calls calls = Expire(id);
        switch (expect) {
            case Expect::Resend:
                // Matching the whole list also shows that the timer is neither killed nor set
                // again on a resend.
                EXPECT_EQ(calls, Calls{"SendCommand(" + std::to_string(id) + ")"});
                EXPECT_TRUE(data.busy);
                break;
            case Expect::EndWait:
                EXPECT_EQ(calls, Calls{"KillTimer(" + std::to_string(id) + ")"});
                EXPECT_FALSE(data.busy);
                break;
            case Expect::EndUpload:
                // The window is usable again and the operator is told once; nothing is re-sent.
                EXPECT_EQ(calls, (Calls{"KillTimer(" + std::to_string(id) + ")",
                                        "CloseProgressWindow(Update)",
                                        "ShowMessage(E:  The unit stopped answering !!! \r\n "
                                        "The data on the unit may be incomplete. )"}));
                EXPECT_FALSE(data.busy);
                break;
            case Expect::EndFactory:
                // The wait for the next factory report ran out.
                data.transfer.factory_running = true;
                // The extra parentheses keep the macro from splitting the braced list at its
                // commas.
                EXPECT_EQ(calls, (Calls{"KillTimer(31)", "CloseProgressWindow(Load)",
                                        "ShowMessage(E:  The unit stopped answering !!! \r\n "
                                        "The data on the unit may be incomplete. )"}));
                EXPECT_FALSE(data.busy);
                break;
            case Expect::Nothing:
                EXPECT_EQ(calls, Calls{});
                EXPECT_TRUE(data.busy);
                break;
        }
    }
}

// In the start-up handshake a step whose answer does not come is sent twice more; after the
// third wait the handshake ends with what came: displays, the poll at once, one box.
TEST_F(RetransmissionTest, StartupHandshakeStepsAreSentThreeTimesThenCutShort) {
    for (int id : {2, 3, 4}) {
        SCOPED_TRACE(id);
        data.busy = true;
        data.transfer.exchange = Exchange::Handshake;
        data.transfer.startup_handshake = true;
        // All three ids share one data object, so each must start its own count from zero.
        data.transfer.handshake_resends = 0;
        const std::string send = "SendCommand(" + std::to_string(id) + ")";
        EXPECT_EQ(Expire(id), Calls{send});
        EXPECT_EQ(Expire(id), Calls{send});
        EXPECT_TRUE(data.busy);
        const Calls cut = Expire(id);
        // An ASSERT, because front() and end() - 3 below need the elements to exist. The kill and
        // the three closing calls make 4, so more than 4 means display calls came between them.
        ASSERT_GT(cut.size(), 4u);
        EXPECT_EQ(cut.front(), "KillTimer(" + std::to_string(id) + ")");
        EXPECT_EQ(std::vector(cut.end() - 3, cut.end()),
                  (Calls{"SendCommand(14)", "SetTimer(14,1000)",
                         "ShowMessage(E:  The unit did not send all its data !!! \r\n "
                         "Disconnect and Connect to get it again. )"}));
        EXPECT_NE(std::find(cut.begin(), cut.end(), "FillSatelliteLists(0,0)"), cut.end());
        EXPECT_FALSE(data.busy);
        EXPECT_EQ(data.transfer.exchange, Exchange::None);
    }
}

// The handshake "Get Antenna Information" starts waits once for each answer.
TEST_F(RetransmissionTest, OtherHandshakesWaitOnce) {
    data.busy = true;
    data.transfer.exchange = Exchange::Handshake;
    data.transfer.startup_handshake = false;
    // REGION_INFO is timer 3, which the start-up handshake would resend; here the first expiry
    // ends the wait, with no message.
    EXPECT_EQ(Expire(REGION_INFO), Calls{"KillTimer(3)"});
    EXPECT_FALSE(data.busy);
    EXPECT_EQ(data.transfer.exchange, Exchange::None);
}

TEST_F(RetransmissionTest, ConnectGivesUpAfterTheFifthResend) {
    data.busy = true;
    data.connect_retry_count = 0;  // the connect steps sent CONNECT once
    // Expiries 1 to kConnectRetryLimit each resend and raise the count by one; the next one gives
    // up.
    for (int resend = 1; resend <= kConnectRetryLimit; ++resend) {
        EXPECT_EQ(Expire(1), Calls{"SendCommand(1)"}) << resend;
        EXPECT_EQ(data.connect_retry_count, resend);
        EXPECT_TRUE(data.busy);
    }
    EXPECT_EQ(Expire(1), (Calls{"KillTimer(1)", "DrawConnectIndicator(1)"}));
    EXPECT_FALSE(data.busy);
    // Giving up leaves the count at the limit, so a new attempt gets its resends only once the
    // count is back at 0.
    EXPECT_EQ(data.connect_retry_count, kConnectRetryLimit);
}

}  // namespace
}  // namespace orv
