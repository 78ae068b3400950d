// The updater's main window under test: manual clock, scripted prompts, HEX files written into a
// scratch folder, and the fake serial link as the line on which the test plays the unit: its bytes
// and notifications are handed over at once, without waiting. A port opens while a unit is
// plugged in at its path. TembrikPtyTest (tembrik_pty_fixture.h) puts a pseudo-terminal behind
// the window's real serial port instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/testing/manual_clock.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/testing/fake_serial_link.h"
#include "updater/resources/main_dialog.h"
#include "updater/resources/software_update_page.h"
#include "updater/testing/hex_writer.h"
#include "updater/window/tembrik_dlg.h"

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

// A new empty folder of the test's own below the system's temporary folder.
inline std::string MakeScratchFolder() {
    namespace fs = std::filesystem;
    std::random_device random;
    for (;;) {
        const fs::path path =
            fs::temp_directory_path() / ("tembrik-window-" + std::to_string(random()));
        if (fs::create_directory(path)) {
            return path.string();
        }
    }
}

class TembrikWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeScratchFolder();
        Start();
    }

    void TearDown() override {
        window.reset();
        std::filesystem::remove_all(dir);
    }

    void Start() {
        TembrikServices services{
            .prompts = &prompts,
            .timers = &clock,
            .ports = {.listPorts = [this] { return ports; },
                      .describePort = describe,
                      .deviceIdentity = identify,
                      .makeLink = LinkFactory()},
            .identWord = ident,
            .settings = settings,
        };
        window = std::make_unique<CTembrikDlg>(services);
    }

    // A unit at a new port, which becomes port list entry `index`.
    std::string PlugUnit(size_t index = 0) {
        const std::string link = OpenUnit();
        ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(index), link);
        return link;
    }

    // The unit's port, made anew (as a replugged device comes back): a device node of a new
    // identity.
    virtual std::string OpenUnit() { return PlugDevice(dir + "/unit"); }

    // A device at `path` on the fake line: a port there opens.
    std::string PlugDevice(const std::string& path) {
        devices[path] = "device " + std::to_string(++m_Plugged);
        return path;
    }

    // The unit hangs up and its port goes; the window learns it from its watcher.
    virtual void UnplugUnit() {
        devices.erase(dir + "/unit");
        line->LoseLink();
        window_test::ProcessEvents();
        ASSERT_FALSE(window->PortOpen());
    }

    // Runs start-up until the automatic connection to entry 0 (200 ms; a network port's open
    // then completes off the window's thread).
    void AutoConnect() {
        clock.Advance(200);
        ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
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

    // What the window wrote to the line: up to `count` bytes.
    virtual Bytes ReadFromLine(size_t count) {
        const size_t take = std::min(count, line->written.size() - m_Read);
        const auto from = line->written.begin() + static_cast<std::ptrdiff_t>(m_Read);
        m_Read += take;
        return Bytes(from, from + static_cast<std::ptrdiff_t>(take));
    }

    // Nothing more has arrived on the line.
    virtual bool LineIsQuiet() { return line->written.size() == m_Read; }

    // The window has written something that ReadFromLine has not taken yet.
    virtual bool LineHasBytes() { return line->written.size() > m_Read; }

    // The unit sends `bytes`; returns once the window has taken them in (`done` holds then).
    virtual void SendFromUnit(const Bytes& bytes, const std::function<bool()>& done) {
        line->Receive(bytes);
        window_test::ProcessEvents();
        ASSERT_TRUE(done());
    }

    std::string dir;
    ManualClock clock;
    ScriptedPrompts prompts;
    std::vector<std::string> ports;
    std::function<PortDetails(const std::string&)> describe;  // null: the window's fallback
    // The device nodes present on the fake line, by path, with their identities.
    std::map<std::string, std::string> devices;
    std::function<std::string(const std::string&)> identify = [this](const std::string& path) {
        const auto found = devices.find(path);
        return found != devices.end() ? found->second : std::string();
    };
    std::string ident = "WINTEST1";
    SettingsStore* settings = nullptr;  // set before Start: what the window remembers
    FakeSerialLink* line = nullptr;     // the fake link, owned by the window
    std::unique_ptr<CTembrikDlg> window;

  private:
    // The window's serial link: the fake, on which a port opens while a device is present at its
    // path and fails as a missing device otherwise.
    virtual SerialLinkFactory LinkFactory() {
        return [this](SerialCallbacks callbacks) {
            auto link = FakeSerialLinkFactory(&line)(std::move(callbacks));
            line->openResultOf = [this](const std::string& path) {
                return devices.count(path) != 0 ? PortOpenResult()
                                                : PortOpenResult::Failed(PortOpenCause::NotFound);
            };
            return link;
        };
    }

    size_t m_Read = 0;  // bytes of the fake line's output taken by ReadFromLine
    int m_Plugged = 0;  // devices plugged in so far
};

}  // namespace orv::test
