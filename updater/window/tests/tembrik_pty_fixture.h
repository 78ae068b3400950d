// The updater's main window with its real serial port, behind which the test plays the unit on a
// pseudo-terminal (POSIX only): for what only a real line shows, such as why a port cannot be
// opened and a hang-up seen by the port's own watcher.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "simulators/common/pseudo_terminal.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {

class TembrikPtyTest : public TembrikWindowTest {
  protected:
    TembrikPtyTest() { identify = DeviceIdentity; }

    void TearDown() override {
        window.reset();
        unit.reset();
        TembrikWindowTest::TearDown();
    }

    // The unit's pseudo-terminal, made anew at its link.
    std::string OpenUnit() override {
        const std::string link = dir + "/unit";
        std::string error;
        unit = PseudoTerminal::Open(link, &error);
        EXPECT_NE(unit, nullptr) << error;
        return link;
    }

    void UnplugUnit() override {
        unit->Close();
        ASSERT_TRUE(window_test::WaitUntil([this] { return !window->PortOpen(); }));
    }

    // Exactly `count` bytes, waiting for them a bounded time.
    Bytes ReadFromLine(size_t count) override {
        Bytes bytes;
        for (int waits = 0; bytes.size() < count && waits < 50; ++waits) {
            if (!Readable(100)) {
                continue;
            }
            uint8_t buffer[512];
            const ssize_t n =
                read(unit->MasterFd(), buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n > 0) {
                bytes.insert(bytes.end(), buffer, buffer + n);
            }
        }
        return bytes;
    }

    // Nothing more arrives within a short wait.
    bool LineIsQuiet() override { return !Readable(100); }

    bool LineHasBytes() override { return Readable(0); }

    void SendFromUnit(const Bytes& bytes, const std::function<bool()>& done) override {
        ASSERT_EQ(write(unit->MasterFd(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
        ASSERT_TRUE(window_test::WaitUntil(done));
    }

    std::unique_ptr<PseudoTerminal> unit;

  private:
    SerialLinkFactory LinkFactory() override { return nullptr; }  // the window's real port

    bool Readable(int timeoutMs) {
        pollfd pfd{unit->MasterFd(), POLLIN, 0};
        return poll(&pfd, 1, timeoutMs) > 0;
    }
};

}  // namespace orv::test
