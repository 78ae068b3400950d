// The real tembrik, headless, against the real boot-sim on a pseudo-terminal. Every wait is
// bounded; the fixture stops both programs in TearDown.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/pseudo_terminal.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Whether a user without privileges can open the line at `link` as a serial port. Run as root,
// the test asks a child that becomes user nobody, with the line's device opened to all users.
bool OrdinaryUserOpens(const std::string& link) {
    if (geteuid() != 0) {
        const int fd = OpenAsSerialPort(link);
        if (fd >= 0) {
            close(fd);
        }
        return fd >= 0;
    }
    const fs::path device = fs::canonical(link);
    fs::permissions(device, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read |
                                fs::perms::others_write);
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        _exit(OpenAsSerialPort(device) >= 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Flashes generated images with tembrik into boot-sim over one link and judges a run by tembrik's
// status line, its exit code and the dump boot-sim writes of its flash. A test starts boot-sim
// first, on the link tembrik then opens, writes the HEX file and starts tembrik. Link, dump path
// and both child processes are shared by a test's runs, so boot-sim is stopped before it is
// started with other flags.
class TembrikBootSimTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }

    void TearDown() override {
        m_Tembrik.Stop();
        m_Sim.Stop();
    }

    void StartSim(std::vector<std::string> flags = {}) {
        flags.insert(flags.begin(), {"--dump", m_Dump});
        ASSERT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, m_Link, flags));
    }

    // Writes a HEX file for `image` and returns its path.
    std::string WriteHex(const Bytes& image, uint8_t unit, const std::string& name = "image.hex") {
        const std::string path = m_Dir + "/" + name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before tembrik is given its path. A second call with the same name
        // replaces the file.
        std::ofstream(path, std::ios::binary) << testing_hex::ImageText(image, unit, 0x0123);
        return path;
    }

    void StartTembrik(const std::string& hexPath, std::vector<std::string> flags = {}) {
        std::vector<std::string> argv = {TEMBRIK_PATH, "--port", m_Link, "--flash", hexPath};
        argv.insert(argv.end(), flags.begin(), flags.end());
        ASSERT_TRUE(m_Tembrik.Start(argv));
    }

    // Waits for a status-log line and then for the exit code.
    std::optional<int> ExpectLineAndExit(const std::string& prefix) {
        std::string line;
        // The two waits have separate bounds, so a stuck run can take a minute to fail. A run that
        // never exits yields no value, which compares unequal to every expected code.
        EXPECT_TRUE(m_Tembrik.WaitForLine(prefix, 30s, &line)) << prefix;
        return m_Tembrik.WaitExit(30s);
    }

    Bytes Dump() const {
        // A dump that does not exist reads as an empty image, so a flash that wrote nothing fails
        // the comparison instead of throwing.
        std::ifstream in(m_Dump, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Declared first because the three paths below are initialised from it. It is also destroyed
    // last, after both child processes.
    TempFolder m_Folder{"tembrik-e2e"};
    std::string m_Dir = m_Folder.Path();
    std::string m_Link = m_Folder.File("unit");
    std::string m_Dump = m_Folder.File("dump.bin");
    ChildProcess m_Sim;
    ChildProcess m_Tembrik;
};

// One case per unit, so that the two run in parallel (see the shards in CMakeLists.txt).
class TembrikFlashesUnitTest : public TembrikBootSimTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(TembrikFlashesUnitTest, ManyTimesInARow) {
    const char* unit = GetParam();
    StartSim({"--unit", unit});
    const bool antenna = std::string(unit) == "antenna";
    for (uint32_t run = 0; run < 2; ++run) {
        // More than one segment, a last block shorter than 64 bytes.
        const Bytes image = testing_hex::RandomImage(70000 + 13 * run, run + (antenna ? 10 : 0));
        StartTembrik(WriteHex(image, antenna ? 2 : 1));
        EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
        EXPECT_TRUE(Dump() == image) << "dump of " << Dump().size() << " bytes";
        fs::remove(m_Dump);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, TembrikFlashesUnitTest, testing::Values("acu", "antenna"));

TEST_F(TembrikBootSimTest, FirmwareThatDoesNotAnswer) {
    StartSim({"--no-firmware-answer", "--ident", "OTHERID1"});
    const Bytes image = testing_hex::RandomImage(200, 3);
    // Both programs are given the same non-default identification. The silence of the started
    // firmware does not make the update fail: the last status line and exit code 0 stay the same.
    StartTembrik(WriteHex(image, 1), {"--ident", "OTHERID1"});
    EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
    EXPECT_TRUE(Dump() == image);
}

struct FaultCase {
    std::vector<std::string> simFlags;
    // Goes into the HEX file and has to agree with the simulator's flags: 2 goes with "--unit
    // antenna", 1 with the cases that name no unit.
    uint8_t unit;
    std::string line;  // the status-log line that reports the fault
};

TEST_F(TembrikBootSimTest, EveryFaultEndsWithItsTextAndFailure) {
    // The image is five blocks: 300 bytes.
    const std::vector<FaultCase> cases = {
        {{"--nak-at", "2"}, 1, ">> failed during flash programming."},
        {{"--nak-at", "2"}, 1, ">> block 2 of 5 at flash address 0x00040"},
        {{"--bad-crc-at", "3"}, 1, ">> CRC error during flash programming. "},
        {{"--bad-crc-at", "5"}, 1, ">> block 5 of 5 at flash address 0x00100"},
        {{"--silent-at", "2"},
         1,
         ">> Programming flash memory.....timeout during flash programming. "},
        {{"--silent-at", "4"}, 1, ">> block 4 of 5 at flash address 0x000C0"},
        {{"--wrong-ident"}, 1, ">> ACU Connecting... failed. "},
        {{"--unit", "antenna", "--wrong-address"}, 2, ">> address doesn't match."},
        {{"--unit", "antenna", "--nak-at", "1"}, 2, ">> failed during flash programming."},
    };
    const Bytes image = testing_hex::RandomImage(300, 5);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.simFlags));
        m_Sim.Stop();
        StartSim(c.simFlags);
        StartTembrik(WriteHex(image, c.unit));
        EXPECT_EQ(ExpectLineAndExit(c.line), 1);
    }
}

TEST_F(TembrikBootSimTest, InterruptClosesThePortAndFails) {
    StartSim();
    // 1 MiB is 16384 blocks, enough for programming to be still under way when the signal arrives.
    const std::string path = WriteHex(testing_hex::RandomImage(1 << 20, 9), 1);
    StartTembrik(path);
    ASSERT_TRUE(m_Tembrik.WaitForLine(">> Sending memory address... done.", 30s));
    m_Tembrik.Signal(SIGINT);
    // 130: tembrik catches the signal, reports it and exits by itself. A process killed by SIGINT
    // would not print this line.
    EXPECT_EQ(ExpectLineAndExit("interrupted."), 128 + SIGINT);
    // The port is free again and the unit takes the next update.
    const Bytes image = testing_hex::RandomImage(100, 4);
    StartTembrik(WriteHex(image, 1, "small.hex"));
    EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
    EXPECT_TRUE(Dump() == image);
}

TEST_F(TembrikBootSimTest, FileAndPortErrors) {
    StartSim();
    const Bytes image = testing_hex::RandomImage(100, 4);
    const std::string text = testing_hex::ImageText(image, 1, 0x0100);
    const std::string truncated = m_Dir + "/truncated.hex";
    // 13 characters is the length of an end-of-file record, ":00000001FF", with its CR and LF.
    std::ofstream(truncated, std::ios::binary) << text.substr(0, text.size() - 13);
    const std::string bad = m_Dir + "/bad.hex";
    // Both checksums are right (02 + 04 + 01 + F9 = 100 hex), so no record is damaged: the file
    // holds an address and an end, but no data.
    std::ofstream(bad, std::ios::binary) << ":020000040001F9\r\n:00000001FF\r\n";

    // One thing is wrong in each case: the file errors use the working link, the port error a good
    // file. Code 3 therefore stands for the file and 4 for the port.
    struct {
        std::string hex;
        std::string port;
        int code;
    } cases[] = {
        {m_Dir + "/missing.hex", m_Link, 3},
        {truncated, m_Link, 3},
        {bad, m_Link, 3},
        {WriteHex(image, 1), m_Dir + "/no-such-port", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex + " " + c.port);
        ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", c.port, "--flash", c.hex}));
        EXPECT_EQ(m_Tembrik.WaitExit(30s), c.code);
    }
    ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", m_Link, "--flash", bad}));
    EXPECT_TRUE(m_Tembrik.WaitForLine(m_Dir + "/bad.hex.....  fail. ", 30s));
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 3);
    EXPECT_FALSE(fs::exists(m_Dump));  // nothing was programmed
}

// A killed updater cannot clear the exclusive flag of the simulator's line, which the simulator
// holds open: boot-sim clears it, so that the next update (by an ordinary user too) opens the
// port and succeeds.
TEST_F(TembrikBootSimTest, AfterAKilledUpdateTheNextOneSucceeds) {
    StartSim();
    StartTembrik(WriteHex(testing_hex::RandomImage(1 << 20, 9), 1));
    ASSERT_TRUE(m_Tembrik.WaitForLine(">> Sending memory address... done.", 30s));
    m_Tembrik.Signal(SIGKILL);
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 128 + SIGKILL);

    // The flag refuses only users without privileges; their refused opens leave no trace the
    // simulator could see.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!OrdinaryUserOpens(m_Link) && std::chrono::steady_clock::now() < deadline) {
        poll(nullptr, 0, 10);
    }
    EXPECT_TRUE(OrdinaryUserOpens(m_Link)) << "the line stays exclusive";

    const Bytes image = testing_hex::RandomImage(100, 4);
    StartTembrik(WriteHex(image, 1, "small.hex"));
    EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
    EXPECT_TRUE(Dump() == image);
}

// A terminal program that opened the port first would read the unit's answers too: the update
// does not start, and nothing goes to the line.
TEST_F(TembrikBootSimTest, APortThatAnotherProgramHoldsIsRefusedNamingIt) {
    std::string error;
    const auto line = PseudoTerminal::Open(m_Link, &error);  // both ends, as a simulator holds
    ASSERT_TRUE(line) << error;
    ChildProcess holder;
    ASSERT_TRUE(StartPortHolder(holder, m_Link));
    ASSERT_TRUE(m_Tembrik.Start(
        {TEMBRIK_PATH, "--port", m_Link, "--flash", WriteHex(testing_hex::RandomImage(100, 4), 1)},
        true));
    std::string said;
    EXPECT_TRUE(m_Tembrik.WaitForLine("tembrik: cannot open", 30s, &said));
    EXPECT_EQ(said, "tembrik: cannot open " + m_Link + ": unit is also open in sleep (PID " +
                        std::to_string(holder.Pid()) + "): close it first");
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 4);
    uint8_t byte = 0;
    EXPECT_EQ(read(line->MasterFd(), &byte, 1), -1) << "a byte reached the line";
    EXPECT_EQ(errno, EAGAIN);
}

// tembrik started from a terminal, given that terminal as its port, under either name: refused
// before the terminal's settings change, and not a byte written to it.
TEST_F(TembrikBootSimTest, TheTerminalItRunsInIsRefusedAsAPort) {
    std::string error;
    const auto terminal = PseudoTerminal::Open(m_Link, &error);
    ASSERT_TRUE(terminal) << error;
    termios before{};
    ASSERT_EQ(tcgetattr(terminal->MasterFd(), &before), 0);
    const std::string hex = WriteHex(testing_hex::RandomImage(100, 4), 1);
    for (const std::string& port : {std::string("tty"), terminal->SlavePath()}) {
        SCOPED_TRACE(port);
        // A session of its own whose controlling terminal is the pseudo-terminal (a session
        // leader's open of a terminal makes it its controlling terminal); its output goes to the
        // test.
        ASSERT_TRUE(
            m_Tembrik.Start({"/usr/bin/setsid", "/bin/sh", "-c", "exec 3<>\"$0\" && exec \"$@\"",
                             terminal->SlavePath(), TEMBRIK_PATH, "--port", port, "--flash", hex},
                            true));
        std::string said;
        EXPECT_TRUE(m_Tembrik.WaitForLine("tembrik: cannot open", 30s, &said));
        EXPECT_EQ(said, "tembrik: cannot open " + port +
                            ": This is the terminal the program runs in, not a serial port.");
        EXPECT_EQ(m_Tembrik.WaitExit(30s), 4);
        uint8_t byte = 0;
        EXPECT_EQ(read(terminal->MasterFd(), &byte, 1), -1) << "a byte reached the terminal";
        termios after{};
        ASSERT_EQ(tcgetattr(terminal->MasterFd(), &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
    }
}

}  // namespace
}  // namespace orv
