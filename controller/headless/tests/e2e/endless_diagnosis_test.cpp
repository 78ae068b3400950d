// A unit that takes the diagnosis request but never reports its items, while it goes on
// answering the STATUS poll: the poll's answers do not keep the diagnosis waiting, which ends
// after its quiet limit with exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "controller/headless/tests/e2e/orvanel_runner.h"
#include "controller/main/tests/e2e/hostile_peer.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

TEST(EndlessDiagnosis, ThePollDoesNotHoldTheWaitOpen) {
    TempFolder folder("orvanel-endless");
    ASSERT_TRUE(folder.Made());
    const std::string link = folder.File("acu");
    test::HostilePeer unit(link);  // answers every request, sends no report of its own
    ASSERT_TRUE(unit.Ready());
    ASSERT_EQ(RunOrvanel({"--port", link, "setup-mode"}).exitCode, 0);

    const OrvanelRun run = RunOrvanel({"--port", link, "diagnose"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.Line("orvanel:"), "orvanel: no answer from the unit: the diagnosis did not end");
    EXPECT_EQ(unit.Requests(DIAGNOSIS_START), 1);
    EXPECT_GE(unit.Requests(STATUS), 10);  // the poll went on meanwhile
}

}  // namespace
}  // namespace orv
