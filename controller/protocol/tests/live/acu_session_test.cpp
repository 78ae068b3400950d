// The controller's protocol brain, headless: the real SerialComm, frame layer, request builder,
// response dispatcher and request timers (on the manual clock) against the real acu-sim on a
// pseudo-terminal. Virtual time only moves while the line is quiet, so the timers guard the
// exchanges exactly as they would in the window, however slowly the machine runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/frame_link.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "controller/protocol/retransmission.h"
#include "platform/testing/manual_clock.h"
#include "recording_actions.h"
#include "serial/serial_comm.h"
#include "simulators/acu/factory_data.h"
#include "simulators/common/child_process.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

// The window side of the controller reduced to what the protocol needs: requests go out on the
// serial line, timers run on the manual clock, every other action is recorded.
class LiveController : public fakes::RecordingActions {
  public:
    LiveController()
        : m_Serial({.onReceive = [this](uint16_t) { Notify(); },
                    .onMessage = [](const std::string&) {},
                    .onLinkLost = [] {}}),
          m_Link([this](uint8_t code,
                        uint8_t* staging) { return BuildRequest(code, data, {}, staging); },
                 [this](const uint8_t* frame, size_t size) {
                     return m_Serial.WriteFrame(frame, size);
                 },
                 [this](const PayloadView& payload) { DispatchResponse(payload, data, *this); }),
          m_Timers(m_Clock.CreateTimers([this](int id) { OnRequestTimer(id, data, *this); })) {}

    ControllerData data;

    bool Open(const std::string& port) { return m_Serial.Open(port, 57600, 0) == 1; }

    // The connect steps of the main window.
    void Connect() {
        data.connected = true;
        data.connect_retry_count = 0;
        data.busy = true;
        SendCommand(CONNECT);
        SetTimer(CONNECT, 1000);
    }

    bool SendCommand(uint8_t code) override {
        RecordingActions::SendCommand(code);
        m_Link.SendCommand(code);
        return true;
    }
    void SetTimer(int id, int periodMs) override {
        RecordingActions::SetTimer(id, periodMs);
        m_Timers->SetTimer(id, periodMs);
    }
    void KillTimer(int id) override {
        RecordingActions::KillTimer(id);
        m_Timers->KillTimer(id);
    }
    bool TimerRunning(int id) const { return m_Timers->IsTimerRunning(id); }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // Handles received frames as they come; while the line is quiet for 50 ms, moves virtual
    // time on by 100 ms so that due timers fire. Ends when `done` holds or `limit` real time
    // has passed.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            if (WaitForNotification(50ms)) {
                m_Link.OnReceive(m_Serial.m_QueueRead);
            } else {
                m_Clock.Advance(100);
            }
        }
        return true;
    }

  private:
    void Notify() {
        std::lock_guard lock(m_Mutex);
        ++m_Pending;
        m_Wake.notify_one();
    }
    bool WaitForNotification(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_Mutex);
        if (!m_Wake.wait_for(lock, timeout, [this] { return m_Pending > 0; })) {
            return false;
        }
        m_Pending = 0;
        return true;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    int m_Pending = 0;
    SerialComm m_Serial;
    FrameLink m_Link;
    ManualClock m_Clock;
    std::unique_ptr<TimerHost> m_Timers;
};

class AcuSessionTest : public ::testing::Test {
  protected:
    void StartSimulator(std::vector<std::string> flags = {}) {
        m_Link = std::filesystem::temp_directory_path() /
                 ("orv-session-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::vector<std::string> argv = {ACU_SIM_PATH, "--link", m_Link.string()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        ASSERT_TRUE(m_Sim.Start(argv));
        ASSERT_TRUE(m_Sim.WaitForLine("acu-sim: listening", 10s));
        ASSERT_TRUE(controller.Open(m_Link.string()));
    }
    void TearDown() override { m_Sim.Stop(); }
    // The unit announces a default-data load on this signal.
    void AskUnitToStartLoad() { m_Sim.Signal(SIGUSR1); }

    bool Polling() { return controller.Count("SendCommand(14)") >= 2; }

    LiveController controller;

  private:
    ChildProcess m_Sim;
    std::filesystem::path m_Link;
};

std::string Text(const char* bytes, size_t n) {
    return std::string(bytes, n);
}
template <size_t N>
std::string Text(const std::array<uint8_t, N>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(AcuSessionTest, HandshakeReadsWhatTheUnitHoldsAndPollsStatus) {
    StartSimulator();
    controller.Connect();
    ASSERT_TRUE(controller.RunUntil([&] { return Polling(); }));

    const ControllerData& data = controller.data;
    const acusim::AcuData unit = acusim::FactoryAcuData();
    const acusim::RegionEntry& region = unit.regions.at(unit.current);
    EXPECT_EQ(data.selection.continent, unit.current.first);
    EXPECT_EQ(data.selection.region, unit.current.second);
    const RegionRecord& record = data.Region(unit.current.first, unit.current.second);
    EXPECT_EQ(Text(record.name.data(), 12), Text(region.name));
    ASSERT_EQ(record.satellite_count, region.satelliteNumbers.size());
    for (size_t i = 0; i < region.satelliteNumbers.size(); ++i) {
        const acusim::SatelliteEntry& satellite = unit.satellites.at(region.satelliteNumbers[i]);
        EXPECT_EQ(data.WorkingSatellites[i].number, satellite.number);
        EXPECT_EQ(Text(data.WorkingSatellites[i].name.data(), 10), Text(satellite.name));
        EXPECT_DOUBLE_EQ(data.WorkingSatellites[i].longitude, satellite.longitude10 / 10.0);
    }
    EXPECT_EQ(Text(data.antenna_info.model_name.data(), 20),
              Text(acusim::FactoryIdentity().modelName));
    EXPECT_FALSE(data.busy);
    EXPECT_TRUE(controller.TimerRunning(STATUS));
    EXPECT_EQ(controller.Count("SendCommand(4)"), static_cast<int>(region.satelliteNumbers.size()));
}

TEST_F(AcuSessionTest, LostAnswersAreAskedForAgain) {
    StartSimulator({"--drop-every", "3"});
    controller.Connect();
    // Every third answer is lost: REGION_INFO's, then those of satellites 1 and 3. Each is
    // asked for once more and the handshake ends with the poll and without a box.
    ASSERT_TRUE(controller.RunUntil([&] { return Polling(); }));
    EXPECT_EQ(controller.Count("SendCommand(3)"), 2);
    EXPECT_EQ(controller.Count("SendCommand(4)"), 5 + 2);
    EXPECT_FALSE(controller.data.busy);
    for (const std::string& call : controller.calls) {
        EXPECT_EQ(call.rfind("ShowMessage", 0), std::string::npos) << call;
    }

    // Requests whose timers re-send complete however many answers are lost.
    for (uint8_t code : {SETUP_MODE, MOVE_AZ, MOVE_EL, ANTENNA_RESTART, SET_DISEQC, SETUP_MODE}) {
        controller.SendCommand(code);
        controller.SetTimer(code, 1000);
        ASSERT_TRUE(controller.RunUntil([&] { return !controller.TimerRunning(code); }))
            << AcuCodeName(code);
    }
    EXPECT_GT(controller.Count("SendCommand(16)") + controller.Count("SendCommand(26)") +
                  controller.Count("SendCommand(27)") + controller.Count("SendCommand(15)") +
                  controller.Count("SendCommand(20)"),
              6);
}

TEST_F(AcuSessionTest, UnitStartedLoadRunsUploadAndANewHandshake) {
    StartSimulator();
    controller.Connect();
    ASSERT_TRUE(controller.RunUntil([&] { return Polling(); }));
    // Default data as a file load leaves it: the current region and its satellites.
    ControllerData& data = controller.data;
    const RegionRecord& region = data.CurrentRegion();
    for (int i = 0; i < region.satellite_count; ++i) {
        data.SatelliteLibrary[i] = data.WorkingSatellites[i];
    }
    data.default_data.file_mode = data.selection.continent;
    data.default_data.region_or_count = data.selection.region;
    controller.Clear();
    AskUnitToStartLoad();

    ASSERT_TRUE(controller.RunUntil([&] { return controller.Count("SendCommand(9)") == 1; }));
    EXPECT_EQ(controller.Count("SendCommand(7)"), 1);
    EXPECT_EQ(controller.Count("SendCommand(8)"), region.satellite_count);
    ASSERT_TRUE(controller.RunUntil([&] { return Polling(); }));
    EXPECT_EQ(controller.Count("SendCommand(1)"), 1);
    EXPECT_FALSE(data.busy);
}

}  // namespace
}  // namespace orv
