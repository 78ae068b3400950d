/*
 * Checks what the expiry of a request timer does, judged by the action calls it records and the
 * state it leaves in the controller data. Expire feeds one timer id to the handler and returns the
 * calls, which are compared as a whole list, so an extra or reordered call fails too. The first
 * test runs a table of ids against one data object; the second follows timer 1, whose outcome
 * depends on a retry counter.
 */
#include "controller/protocol/retransmission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/tests/recording_actions.h"

namespace orv {
namespace {

using Calls = std::vector<std::string>;

class RetransmissionTest : public ::testing::Test {
  protected:
    std::unique_ptr<ControllerData> owned = std::make_unique<ControllerData>();
    ControllerData& data = *owned;
    fakes::RecordingActions actions;

    // Clearing first makes the result hold the calls of this one expiry. The data is not reset, so
    // changes to busy and the retry counter carry over to the next call.
    Calls Expire(int id) {
        actions.Clear();
        OnRequestTimer(id, data, actions);
        return actions.calls;
    }
};

enum class Expect { Resend, EndWaitNotBusy, EndUpload, EndFactory, Nothing };

TEST_F(RetransmissionTest, ExpiryByTimerId) {
    // With the ids appended below, the table covers 0 to 43 except 1, and adds 100 and -1 from
    // outside that run. Timer 1 is left to the next test because its outcome changes with the
    // retry count.
    std::vector<std::pair<int, Expect>> cases = {
        {2, Expect::EndWaitNotBusy}, {0, Expect::Nothing},  {5, Expect::Nothing},
        {6, Expect::Nothing},        {22, Expect::Nothing}, {23, Expect::Nothing},
        {31, Expect::EndFactory},    {32, Expect::Nothing}, {43, Expect::Nothing},
        {100, Expect::Nothing},      {-1, Expect::Nothing},
    };
    for (int id : {3, 4}) {
        cases.emplace_back(id, Expect::EndWaitNotBusy);
    }
    for (int id : {7, 8, 9, 10, 11, 12, 13}) {
        cases.emplace_back(id, Expect::EndUpload);
    }
    for (auto [first, last] : {std::pair{14, 21}, std::pair{24, 30}, std::pair{33, 42}}) {
        // Both ends are included: 14 to 21 gives eight cases, and the neighbours 22 and 23 stand
        // in the table with no action.
        for (int id = first; id <= last; ++id) {
            cases.emplace_back(id, Expect::Resend);
        }
    }
    for (const auto& [id, expect] : cases) {
        SCOPED_TRACE(id);
        // The ending outcomes clear busy, so it is set again for each id; without this the cases
        // that expect it still set would fail after them.
        data.busy = true;
        const Calls calls = Expire(id);
        switch (expect) {
            case Expect::Resend:
                EXPECT_EQ(calls, Calls{"SendCommand(" + std::to_string(id) + ")"});
                EXPECT_TRUE(data.busy);
                break;
            case Expect::EndWaitNotBusy:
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

TEST_F(RetransmissionTest, ConnectGivesUpAfterTheFifthResend) {
    data.busy = true;
    data.connect_retry_count = 0;  // the connect steps sent CONNECT once
    for (int resend = 1; resend <= kConnectRetryLimit; ++resend) {
        EXPECT_EQ(Expire(1), Calls{"SendCommand(1)"}) << resend;
        EXPECT_EQ(data.connect_retry_count, resend);
        EXPECT_TRUE(data.busy);
    }
    // One expiry past the limit stops the timer instead of resending, and the counter stays at the
    // limit.
    EXPECT_EQ(Expire(1), (Calls{"KillTimer(1)", "DrawConnectIndicator(1)"}));
    EXPECT_FALSE(data.busy);
    EXPECT_EQ(data.connect_retry_count, kConnectRetryLimit);
}

}  // namespace
}  // namespace orv
