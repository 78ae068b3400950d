/*
 * Exercises a pseudo-terminal reached through a symbolic link, the way a program opens a serial
 * port. The tests open it at a path in a temporary folder, act as the peer through the link and
 * exchange bytes with the master descriptor. Others follow the link itself when it is stale,
 * blocked by a file or taken over. Waits are bounded, so a byte that never arrives fails a test
 * instead of hanging it.
 */
#include "simulators/common/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class PseudoTerminalTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Dir.Made()); }

    // Returns null after recording a failure, so callers assert on the result before using it.
    std::unique_ptr<PseudoTerminal> OpenTerminal() {
        std::string error;
        auto pty = PseudoTerminal::Open(m_Link, &error);
        EXPECT_NE(pty, nullptr) << error;
        return pty;
    }

    // A program opening the link as its serial port.
    int OpenPeer() const {
        const int fd = OpenAsSerialPort(m_Link);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        return fd;
    }

    TempFolder m_Dir{"acusim-pty"};
    // Built from m_Dir, which therefore has to be declared first.
    std::string m_Link = m_Dir.File("acu");
};

// Events on `fd` within a bounded wait.
short WaitFor(int fd, short events, int timeoutMs = 2000) {
    pollfd pfd{fd, events, 0};
    // Gives 0 on a timeout or an error. poll can also report POLLHUP and POLLERR unasked, so
    // callers mask the bits they want.
    return poll(&pfd, 1, timeoutMs) > 0 ? pfd.revents : 0;
}

TEST_F(PseudoTerminalTest, TheLinkCarriesBytesBothWaysWithoutEcho) {
    auto pty = OpenTerminal();
    ASSERT_NE(pty, nullptr);
    EXPECT_EQ(fs::read_symlink(m_Link), pty->SlavePath());
    const int peer = OpenPeer();

    // 0x03, 0x0D and 0x0A are bytes a terminal outside raw mode may act on or translate.
    const uint8_t request[] = {0x02, 0x01, 0x01, 0x02, 0x03, 0x0D, 0x0A};
    ASSERT_EQ(write(peer, request, sizeof request), static_cast<ssize_t>(sizeof request));
    ASSERT_TRUE(WaitFor(pty->MasterFd(), POLLIN) & POLLIN);
    uint8_t got[16];
    ASSERT_EQ(read(pty->MasterFd(), got, sizeof got), static_cast<ssize_t>(sizeof request));
    EXPECT_EQ(std::memcmp(got, request, sizeof request), 0) << "bytes translated";

    const uint8_t answer[] = {0x02, 0x02, 0x01, 0x04, 0x07, 0x03};
    ASSERT_EQ(write(pty->MasterFd(), answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
    ASSERT_TRUE(WaitFor(peer, POLLIN) & POLLIN);
    ASSERT_EQ(read(peer, got, sizeof got), static_cast<ssize_t>(sizeof answer));
    EXPECT_EQ(std::memcmp(got, answer, sizeof answer), 0);
    // With echo on, bytes written to the master would come back to it as input, so silence is the
    // expected result.
    EXPECT_EQ(WaitFor(pty->MasterFd(), POLLIN, 50), 0) << "the answer was echoed back";
    close(peer);
}

TEST_F(PseudoTerminalTest, APeerClosingThePortIsNoHangUp) {
    auto pty = OpenTerminal();
    ASSERT_NE(pty, nullptr);
    close(OpenPeer());
    // On Linux a master can report a hang-up once the last peer descriptor is closed; here it must
    // not, and the next peer must get through.
    EXPECT_EQ(WaitFor(pty->MasterFd(), POLLIN, 50) & (POLLHUP | POLLERR), 0);
    const int again = OpenPeer();
    const uint8_t byte = 0x02;
    ASSERT_EQ(write(again, &byte, 1), 1);
    EXPECT_TRUE(WaitFor(pty->MasterFd(), POLLIN) & POLLIN);
    close(again);
}

TEST_F(PseudoTerminalTest, CloseDropsTheLineAndRemovesTheLink) {
    auto pty = OpenTerminal();
    ASSERT_NE(pty, nullptr);
    const int peer = OpenPeer();
    pty->Close();
    // symlink_status looks at the link itself; following it would also report "missing" for a link
    // left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Link)));
    const short events = WaitFor(peer, POLLIN);
    uint8_t byte;
    const ssize_t n = read(peer, &byte, 1);
    // A peer may see the hang-up as an event, as end of file or as EIO, so each of them counts.
    EXPECT_TRUE((events & POLLHUP) || n == 0 || (n < 0 && errno == EIO)) << events << " " << n;
    close(peer);
    pty->Close();  // a second time does nothing
}

TEST_F(PseudoTerminalTest, AStaleLinkIsReplaced) {
    fs::create_symlink("/dev/pts/does-not-exist", m_Link);
    auto pty = OpenTerminal();
    ASSERT_NE(pty, nullptr);
    EXPECT_EQ(fs::read_symlink(m_Link), pty->SlavePath());
}

TEST_F(PseudoTerminalTest, AFileAtThePathIsLeftAlone) {
    close(open(m_Link.c_str(), O_CREAT | O_WRONLY, 0600));
    std::string error;
    EXPECT_EQ(PseudoTerminal::Open(m_Link, &error), nullptr);
    EXPECT_NE(error.find("not a symbolic link"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_regular_file(m_Link));
}

TEST_F(PseudoTerminalTest, ALinkTakenOverByAnotherTerminalStays) {
    // The second terminal replaces the link while the first is still open, so closing the first
    // has to leave a link that now names another slave.
    auto first = OpenTerminal();
    auto second = OpenTerminal();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->Close();
    EXPECT_EQ(fs::read_symlink(m_Link), second->SlavePath());
}

}  // namespace
}  // namespace orv
