// The updater's main window under test: manual clock, scripted prompts, HEX files written into a
// scratch folder, and a serial line on which the test plays the unit: a pseudo-terminal behind
// the window's real serial port (TembrikWindowTest), or the fake link (TembrikFakeLineTest),
// whose bytes and notifications the test hands over at once, without waiting.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/manual_clock.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/testing/fake_serial_link.h"
#include "simulators/common/pseudo_terminal.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"
#include "updater/testing/hex_writer.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv::test {

using Bytes = std::vector<uint8_t>;

// One Intel HEX record line, written independently of the reader.
inline std::string HexRecord(uint8_t type, uint16_t address, const Bytes& data) {
    return testing_hex::Record(type, address, data) + "\r\n";
}

// A version record for `unit` (1 ACU, 2 antenna unit) with version word `version`.
inline std::string VersionRecord(uint8_t unit, uint16_t version) {
    return HexRecord(
        0x56, 0, {unit, static_cast<uint8_t>(version >> 8), static_cast<uint8_t>(version & 0xFF)});
}

inline std::string EndRecord() {
    return HexRecord(0x01, 0, {});
}

// `count` data bytes 0, 1, 2, ... from address 0, 16 to a record.
inline std::string DataRecords(int count) {
    std::string text;
    for (int at = 0; at < count; at += 16) {
        Bytes data;
        for (int i = at; i < count && i < at + 16; ++i) {
            data.push_back(static_cast<uint8_t>(i));
        }
        text += HexRecord(0x00, static_cast<uint16_t>(at), data);
    }
    return text;
}

class TembrikWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tembrik-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Start();
    }

    void TearDown() override {
        window.reset();
        unit.reset();
        std::filesystem::remove_all(dir);
    }

    void Start() {
        TembrikServices services{
            .prompts = &prompts,
            .timers = &clock,
            .ports = {.listPorts = [this] { return ports; },
                      .describePort = describe,
                      .deviceIdentity = identify,
                      .makeLink = fakeLine ? FakeSerialLinkFactory(&line) : nullptr},
            .identWord = ident,
            .settings = settings,
        };
        window = std::make_unique<CTembrikDlg>(services);
    }

    // A unit on a pseudo-terminal; its link becomes port list entry `index`.
    std::string PlugUnit(size_t index = 0) {
        const std::string link = OpenUnit();
        ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(index), link);
        return link;
    }

    // The unit's pseudo-terminal, made anew at its link (as a replugged device comes back); on
    // the fake line only its name.
    std::string OpenUnit() {
        const std::string link = dir + "/unit";
        if (fakeLine) {
            return link;
        }
        std::string error;
        unit = PseudoTerminal::Open(link, &error);
        EXPECT_NE(unit, nullptr) << error;
        return link;
    }

    // The unit hangs up and its link goes; the window learns it from its watcher.
    void UnplugUnit() {
        if (fakeLine) {
            line->LoseLink();
            window_test::ProcessEvents();
        } else {
            unit->Close();
        }
        ASSERT_TRUE(window_test::WaitUntil([this] { return !window->PortOpen(); }));
    }

    // Runs start-up until the automatic connection to entry 0 (200 ms).
    void AutoConnect() {
        clock.Advance(200);
        ASSERT_TRUE(window->PortOpen());
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Loads `path` through "Select Flash Hexfile".
    void SelectFile(const std::string& path) {
        prompts.QueueFile(path);
        ASSERT_TRUE(window_test::Click(window->Page(), software_update::kSelectFileButton));
    }

    std::string Log() { return window->Page().GetText(software_update::kStatusLog); }

    // What the window wrote to the line: exactly `count` bytes, waiting for them a bounded time.
    Bytes ReadFromLine(size_t count) {
        if (fakeLine) {
            const size_t take = std::min(count, line->written.size() - m_Read);
            const auto from = line->written.begin() + static_cast<std::ptrdiff_t>(m_Read);
            m_Read += take;
            return Bytes(from, from + static_cast<std::ptrdiff_t>(take));
        }
        Bytes bytes;
        for (int waits = 0; bytes.size() < count && waits < 50; ++waits) {
            pollfd pfd{unit->MasterFd(), POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) {
                continue;
            }
            uint8_t buffer[512];
            const ssize_t n = read(unit->MasterFd(), buffer, sizeof buffer);
            if (n > 0) {
                bytes.insert(bytes.end(), buffer, buffer + n);
            }
        }
        return bytes;
    }

    // Nothing more arrives on the line within a short wait.
    bool LineIsQuiet() {
        if (fakeLine) {
            return line->written.size() == m_Read;
        }
        pollfd pfd{unit->MasterFd(), POLLIN, 0};
        return poll(&pfd, 1, 100) == 0;
    }

    // The window has written something that ReadFromLine has not taken yet.
    bool LineHasBytes() {
        if (fakeLine) {
            return line->written.size() > m_Read;
        }
        pollfd pfd{unit->MasterFd(), POLLIN, 0};
        return poll(&pfd, 1, 0) > 0;
    }

    // The unit sends `bytes`; returns once the window has taken them in (or `done` holds).
    void SendFromUnit(const Bytes& bytes, const std::function<bool()>& done) {
        if (fakeLine) {
            line->Receive(bytes);
            window_test::ProcessEvents();
            ASSERT_TRUE(done());
            return;
        }
        ASSERT_EQ(write(unit->MasterFd(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
        ASSERT_TRUE(window_test::WaitUntil(done));
    }

    std::string dir;
    ManualClock clock;
    ScriptedPrompts prompts;
    std::vector<std::string> ports;
    std::function<PortDetails(const std::string&)> describe;  // null: the window's fallback
    std::function<std::string(const std::string&)> identify = DeviceIdentity;
    std::string ident = "WINTEST1";
    SettingsStore* settings = nullptr;  // set before Start: what the window remembers
    std::unique_ptr<PseudoTerminal> unit;
    bool fakeLine = false;           // set before Start: the fake link instead of the real port
    FakeSerialLink* line = nullptr;  // the fake link, owned by the window
    std::unique_ptr<CTembrikDlg> window;

  private:
    size_t m_Read = 0;  // bytes of the fake line's output taken by ReadFromLine
};

class TembrikFakeLineTest : public TembrikWindowTest {
  protected:
    TembrikFakeLineTest() { fakeLine = true; }
};

}  // namespace orv::test
