// The wait for a lost device, against a table of device nodes the test changes: when a device
// counts as back, which listed entry is it, the timer switched with the wait, the indicator's
// tooltip in each state.
#include "serial/port_return_watch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orv {
namespace {

class PortReturnWatchTest : public ::testing::Test {
  protected:
    PortReturnWatch MakeWatch(bool canIdentify = true) {
        PortReturnWatch::IdentifyFn identify;
        if (canIdentify) {
            identify = [this](const std::string& path) {
                const auto found = nodes.find(path);
                return found != nodes.end() ? found->second : std::string();
            };
        }
        return PortReturnWatch(
            [this](const std::string& name) {
                PortDetails details;
                details.path = name;
                const auto found = byId.find(name);
                details.byIdPath = found != byId.end() ? found->second : std::string();
                return details;
            },
            identify, [this](bool on) { timer.push_back(on); });
    }

    // One look; the entries tried are recorded, `opens` says whether the open succeeds.
    int Look(PortReturnWatch& watch, bool opens = true) {
        return watch.TryReopen([this]() -> const std::vector<std::string>& { return listed; },
                               [this, opens](int index) {
                                   tried.push_back(listed[index]);
                                   return opens;
                               });
    }

    std::map<std::string, std::string> nodes{{"/dev/pts/3", "node 1"}};  // path -> identity
    std::map<std::string, std::string> byId;                             // name -> by-id link
    std::vector<std::string> listed{"/dev/ttyS0", "/dev/pts/3"};
    std::vector<std::string> tried;
    std::vector<bool> timer;  // each switch of the timer
};

TEST_F(PortReturnWatchTest, OnlyANodeThatWentAwayOrWasMadeAgainIsOpened) {
    PortReturnWatch watch = MakeWatch();
    watch.Await("/dev/pts/3");
    EXPECT_EQ(timer, std::vector<bool>{true});
    EXPECT_EQ(Look(watch), -1) << "the node that failed";
    nodes["/dev/pts/3"] = "node 2";  // made again under the same path
    EXPECT_EQ(Look(watch, false), -1) << "not ready yet";
    EXPECT_EQ(Look(watch), 1);
    EXPECT_EQ(tried, (std::vector<std::string>{"/dev/pts/3", "/dev/pts/3"}));

    watch.Await("/dev/pts/3");
    nodes.erase("/dev/pts/3");
    EXPECT_EQ(Look(watch), -1);
    nodes["/dev/pts/3"] = "node 2";  // back with the identity it had: it went away, so it counts
    EXPECT_EQ(Look(watch), 1);
    watch.Stop();
    EXPECT_EQ(Look(watch), -1) << "nothing awaited";
    EXPECT_EQ(timer, (std::vector<bool>{true, true, false}));
}

TEST_F(PortReturnWatchTest, AUsbAdapterIsTheEntryWithItsByIdLink) {
    byId = {{"ttyUSB0", "/dev/serial/by-id/usb-A"},
            {"ttyUSB1", "/dev/serial/by-id/usb-B"},
            {"ttyUSB2", "/dev/serial/by-id/usb-A"}};
    nodes = {{"/dev/serial/by-id/usb-A", "188:0"}};
    PortReturnWatch watch = MakeWatch();
    watch.Await("ttyUSB0");
    EXPECT_TRUE(watch.Awaits("ttyUSB2"));
    EXPECT_FALSE(watch.Awaits("ttyUSB1"));
    EXPECT_FALSE(watch.Awaits("/dev/ttyS0"));
    nodes = {{"/dev/serial/by-id/usb-A", "188:2"}};
    listed = {"ttyUSB1", "ttyUSB2"};
    EXPECT_EQ(Look(watch), 1);
}

TEST_F(PortReturnWatchTest, WithoutIdentitiesTheWaitEndsAtTheFirstLook) {
    PortReturnWatch watch = MakeWatch(false);
    watch.Await("/dev/pts/3");
    EXPECT_EQ(Look(watch), -1);
    EXPECT_FALSE(watch.Awaiting());
    EXPECT_EQ(timer, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tried.empty());
}

TEST_F(PortReturnWatchTest, TheIndicatorToolTipInEachState) {
    PortReturnWatch watch = MakeWatch();
    EXPECT_EQ(watch.IndicatorToolTip(false, ""), "");
    EXPECT_EQ(watch.IndicatorToolTip(true, "/dev/pts/3"), "/dev/pts/3");
    watch.Await("/dev/pts/3");
    EXPECT_EQ(watch.IndicatorToolTip(false, ""),
              "3 was lost: it is connected again when it is back.");
    watch.Stop();
    watch.MarkReconnected();
    EXPECT_EQ(watch.IndicatorToolTip(true, "/dev/pts/3"),
              "Connected again after the link was lost.\n/dev/pts/3");
    EXPECT_EQ(watch.IndicatorToolTip(false, ""), "") << "after a Disconnect";
    watch.Stop();
    EXPECT_EQ(watch.IndicatorToolTip(true, "/dev/pts/3"), "/dev/pts/3") << "the next connection";
}

// A network port has no device node: each look tries its server, until it takes the connection.
TEST_F(PortReturnWatchTest, ANetworkPortIsTriedAtEachLook) {
    listed = {"/dev/ttyS0", "rfc2217://127.0.0.1:7000"};
    PortReturnWatch watch = MakeWatch();
    watch.Await("rfc2217://127.0.0.1:7000");
    EXPECT_EQ(Look(watch, false), -1);
    EXPECT_EQ(Look(watch, false), -1);
    EXPECT_EQ(Look(watch), 1);
    EXPECT_EQ(tried, std::vector<std::string>(3, "rfc2217://127.0.0.1:7000"));
}

}  // namespace
}  // namespace orv
