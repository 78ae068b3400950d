// A main window under test: manual clock, scripted prompts, the fake serial link (it records what
// is written and lets the test put answers into the receive ring), and an in-process ACU to
// answer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controller/main/indicators.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/manual_clock.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/serial_port.h"
#include "serial/testing/fake_serial_link.h"
#include "simulators/acu/acu_device.h"

namespace orv::test {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    void Start() {
        OrvanelServices services{
            .prompts = &prompts,
            .timers = &clock,
            .ports = {
                .listPorts = [this] { return ports; },
                .describePort =
                    [this](const std::string& name) {
                        PortDetails details;
                        details.path = DevicePathFor(name);
                        const auto found = byIdPaths.find(name);
                        details.byIdPath = found != byIdPaths.end() ? found->second : std::string();
                        return details;
                    },
                .deviceIdentity =
                    [this](const std::string& path) {
                        const auto found = devices.find(path);
                        return found != devices.end() ? found->second : std::string();
                    },
                .makeLink = FakeSerialLinkFactory(&port),
            },
            .steadyClockMs = [this] { return clock.Now(); },
            .settings = settings,
        };
        window = std::make_unique<COrvanelDlg>(services);
    }

    // The request payloads written so far, from the first byte written.
    std::vector<std::vector<uint8_t>> Requests() const {
        std::vector<std::vector<uint8_t>> requests;
        FrameAssembler assembler;
        for (uint8_t byte : port->written) {
            if (assembler.Push(byte)) {
                const PayloadView p = assembler.Payload();
                requests.emplace_back(p.data, p.data + p.length);
            }
        }
        return requests;
    }

    std::vector<uint8_t> SentCodes() const {
        std::vector<uint8_t> codes;
        for (const auto& request : Requests()) {
            codes.push_back(request.empty() ? 0 : request[0]);
        }
        return codes;
    }

    // The ACU's answer arrives: framed into the receive ring, then the receive notification.
    void Receive(const std::vector<uint8_t>& payload) {
        for (uint8_t byte : EncodeFrame(payload)) {
            port->queue.Push(byte);
        }
        window->OnSerialReceive(0);
    }

    // Lets the in-process ACU answer every request not yet answered, until none is left.
    void Serve() {
        for (;;) {
            const auto requests = Requests();
            if (m_Answered >= requests.size()) {
                return;
            }
            const auto& request = requests[m_Answered++];
            const PayloadView view{request.data(), static_cast<uint8_t>(request.size())};
            if (auto answer = acu.Handle(view, clock.Now())) {
                Receive(*answer);
            }
        }
    }

    // Forgets what was written so far (and that it was answered).
    void ForgetWritten() {
        port->written.clear();
        m_Answered = 0;
    }

    // Runs start-up until the automatic connection to entry 0 (200 ms).
    void AutoConnect() {
        clock.Advance(200);
        ASSERT_TRUE(window->Data().connected);
    }

    // Connects and lets the ACU answer the whole handshake, up to the first STATUS answer.
    void ConnectWithHandshake() {
        AutoConnect();
        Serve();
    }

    int64_t Now() const { return clock.Now(); }

    // The window as Disconnect leaves it: port closed, controls enabled, serial indicator idle,
    // busy cleared and the CONNECT retries stopped.
    void ExpectDisconnected() const {
        EXPECT_FALSE(window->Data().connected);
        EXPECT_FALSE(window->Data().busy);
        EXPECT_EQ(window->GetText(main_dlg::kConnectButton), "Connect");
        EXPECT_TRUE(window->IsControlEnabled(main_dlg::kPortCombo));
        EXPECT_TRUE(window->IsControlEnabled(main_dlg::kRefreshButton));
        EXPECT_EQ(window->GetLamp(kSerialLampSlot)->fill, kIdleGrey);
        EXPECT_EQ(window->GetLamp(kSerialLampSlot)->text, "COM");
        EXPECT_FALSE(window->IsTimerRunning(CONNECT));
    }

    // The messages shown so far: boxes are raised through the event loop (never inside the
    // receive path), so the posted ones are shown first.
    const std::vector<ShownMessage>& Shown() {
        window_test::ProcessEvents();
        return prompts.Messages();
    }

    ManualClock clock;
    ScriptedPrompts prompts;
    std::vector<std::string> ports{"/dev/pts/acu", "/dev/ttyS1"};
    // The device nodes present, by path, with their identities (see DeviceIdentity).
    std::map<std::string, std::string> devices{{"/dev/pts/acu", "pts 3"}, {"/dev/ttyS1", "ttyS1"}};
    // The stable links of USB adapters, by listed name.
    std::map<std::string, std::string> byIdPaths;
    FakeSerialLink* port = nullptr;
    SettingsStore* settings = nullptr;  // set before Start: what the window remembers
    std::unique_ptr<COrvanelDlg> window;
    acusim::AcuDevice acu{0};

  private:
    size_t m_Answered = 0;
};

}  // namespace orv::test
