// Who else holds a pseudo-terminal's slave, with real processes: a second program that holds it
// is found and named, the program at the line's other end (holding the master too) and this
// process are passed over, and an open of the port then fails naming the holder.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "serial/port_holders.h"
#include "serial/serial_comm.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

class PortHoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.Made());
        // Close-on-exec, so that the programs the test starts do not hold the master.
        m_Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_Master, 0);
        ASSERT_EQ(grantpt(m_Master), 0);
        ASSERT_EQ(unlockpt(m_Master), 0);
        m_Slave = ptsname(m_Master);
        ASSERT_EQ(symlink(m_Slave.c_str(), m_Link.c_str()), 0);
        m_Port = open(m_Slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_Port, 0);
    }
    void TearDown() override {
        m_Holder.Stop();
        if (m_Peer > 0) {
            kill(m_Peer, SIGKILL);
            waitpid(m_Peer, nullptr, 0);
        }
        close(m_Port);
        close(m_Master);
    }

    // A process that holds the master and the slave, as a simulator does: a child of this
    // process, which inherits the master.
    void StartLinePeer() {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        m_Peer = fork();
        ASSERT_GE(m_Peer, 0);
        if (m_Peer == 0) {
            const int slave = open(m_Slave.c_str(), O_RDWR | O_NOCTTY);
            const char held = slave >= 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = write(ready[1], &held, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char held = 0;
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        close(ready[0]);
        ASSERT_EQ(held, 'y');
    }

    TempFolder m_Folder{"port-holders"};
    std::string m_Link = m_Folder.File("unit");
    int m_Master = -1;
    std::string m_Slave;
    int m_Port = -1;  // this process's own descriptor of the slave
    ChildProcess m_Holder;
    pid_t m_Peer = -1;
};

TEST_F(PortHoldersTest, OnlyThisProcessHoldsIt) {
    EXPECT_FALSE(OtherPortHolder(m_Port).has_value());
}

TEST_F(PortHoldersTest, TheProgramAtTheOtherEndIsPassedOver) {
    StartLinePeer();
    EXPECT_FALSE(OtherPortHolder(m_Port).has_value());
}

TEST_F(PortHoldersTest, ASecondProgramIsNamedAndTheOpenFailsNamingIt) {
    StartLinePeer();
    ASSERT_TRUE(StartPortHolder(m_Holder, m_Link));
    const std::optional<PortHolder> holder = OtherPortHolder(m_Port);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->pid, m_Holder.Pid());
    EXPECT_EQ(holder->program, "sleep");

    SerialComm comm;
    EXPECT_EQ(comm.Open(m_Link, 57600, 0), 0);
    EXPECT_EQ(
        PortOpenText(comm.OpenResult()),
        "unit is also open in sleep (PID " + std::to_string(m_Holder.Pid()) + "): close it first");
    // Refused before any setting changed: the line stays as its far end set it (canonical
    // input, as a new pseudo-terminal starts).
    termios settings{};
    ASSERT_EQ(tcgetattr(m_Master, &settings), 0);
    EXPECT_NE(settings.c_lflag & ICANON, 0u);

    m_Holder.Stop();
    EXPECT_EQ(comm.Open(m_Link, 57600, 0), 1) << PortOpenText(comm.OpenResult());
}

}  // namespace
}  // namespace orv
