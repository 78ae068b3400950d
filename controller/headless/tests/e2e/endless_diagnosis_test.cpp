// A unit that takes the diagnosis request but never reports its items, while it goes on
// answering the STATUS poll: the poll's answers do not keep the diagnosis waiting, which ends
// after its quiet limit with exit code 1.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>

#include "controller/headless/tests/e2e/orvanel_runner.h"
#include "controller/main/tests/e2e/hostile_peer.h"
#include "simulators/common/child_process.h"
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

// An operator who interrupts the diagnosis gets the unit back out of its self-test: the stop
// request goes out before the program ends, as the page's button would send it.
TEST(EndlessDiagnosis, AnInterruptStopsTheUnitsSelfTest) {
    using namespace std::chrono_literals;
    TempFolder folder("orvanel-interrupted");
    ASSERT_TRUE(folder.Made());
    const std::string link = folder.File("acu");
    test::HostilePeer unit(link);
    ASSERT_TRUE(unit.Ready());
    ASSERT_EQ(RunOrvanel({"--port", link, "setup-mode"}).exitCode, 0);

    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        const int starts = unit.Requests(DIAGNOSIS_START);
        const int stops = unit.Requests(DIAGNOSIS_STOP);
        ChildProcess orvanel;
        ASSERT_TRUE(orvanel.Start({ORVANEL_PATH, "--port", link, "diagnose"}));
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (unit.Requests(DIAGNOSIS_START) == starts &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_GT(unit.Requests(DIAGNOSIS_START), starts);
        EXPECT_EQ(unit.Requests(DIAGNOSIS_STOP), stops);
        orvanel.Signal(signalNumber);
        EXPECT_EQ(orvanel.WaitExit(10s), 128 + signalNumber);
        EXPECT_EQ(unit.Requests(DIAGNOSIS_STOP), stops + 1);
    }
}

}  // namespace
}  // namespace orv
