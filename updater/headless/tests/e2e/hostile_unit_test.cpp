// The real tembrik, headless, against a hostile unit on a pseudo-terminal. Every run must end
// within a bound with the exit code and status-log text the unit's behaviour calls for (success
// only when the flash really holds the image), keep its memory bounded, write no frame cut in
// two, and leave the port free for the next program.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "updater/headless/tests/e2e/hostile_boot_peer.h"
#include "updater/testing/hex_writer.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How much more than an undisturbed update a hostile one may make tembrik's resident set grow.
// The floods are larger (6 MiB and more; about 50 MB for the endless frame): a program that kept
// what it received would exceed it. Under a sanitizer the allocator's caches and the shadow of
// the memory touched add a few MiB that vary from run to run.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kMostExtraRssKb = 16 * 1024;
#else
constexpr long kMostExtraRssKb = 4 * 1024;
#endif

// AddressSanitizer holds freed memory back for a while (its quarantine), so that in a sanitizer
// build a run that merely allocates and frees more grows its resident set: the tembrik children
// reuse freed memory at once, and their peak measures what they keep. No effect elsewhere.
void ReuseFreedMemoryInChildren() {
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string value = options != nullptr && *options != '\0' ? std::string(options) + ":" : "";
    value += "quarantine_size_mb=0";
    setenv("ASAN_OPTIONS", value.c_str(), 1);
}

// The port is no longer held: neither in exclusive mode nor locked.
bool PortReleased(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int exclusive = 1;
    const bool free = ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive == 0 &&
                      flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

struct Outcome {
    std::optional<int> code;  // nothing: tembrik did not end within the bound
    std::string log;          // standard output and error
    long peakRssKb = -1;
};

class TembrikHostileUnitTest : public testing::Test {
  protected:
    void SetUp() override {
        ReuseFreedMemoryInChildren();
        char pattern[] = "/tmp/tembrik-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        m_Link = m_Dir + "/unit";
    }
    void TearDown() override {
        m_Tembrik.Stop();
        m_Peer.reset();
        fs::remove_all(m_Dir);
    }

    // Flashes `image` through a peer with `plan`; the peer is stopped when tembrik has ended.
    Outcome Flash(const Bytes& image, HostilePlan plan) {
        m_Peer = std::make_unique<HostileBootPeer>(m_Link, plan);
        EXPECT_TRUE(m_Peer->Ready());
        const std::string hex = m_Dir + "/image.hex";
        std::ofstream(hex, std::ios::binary) << testing_hex::ImageText(image, 1, 0x0123);
        Outcome run;
        EXPECT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", m_Link, "--flash", hex}, true));
        // Its output until it exits, and its resident set's high-water mark meanwhile (read while
        // it runs: a child's rusage would count the memory of the test process it was forked
        // from).
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!run.code && std::chrono::steady_clock::now() < deadline) {
            run.peakRssKb = std::max(run.peakRssKb, m_Tembrik.PeakResidentKb());
            std::string line;
            if (m_Tembrik.WaitForLine("", 100ms, &line)) {
                run.log += line + "\n";
            } else {
                run.code = m_Tembrik.WaitExit(100ms);
            }
        }
        for (std::string line; m_Tembrik.WaitForLine("", 1s, &line);) {
            run.log += line + "\n";
        }
        m_Peer->Stop();
        return run;
    }

    // What a calm unit makes tembrik's resident set grow to, the measure of the hostile runs:
    // taken once per test process, with the calm update's own checks. 0 when it failed.
    long CalmPeakRssKb() {
        static long peakRssKb = 0;
        if (peakRssKb == 0) {
            const Outcome calm = Flash(kImage, {Hostility::None});
            EXPECT_EQ(calm.code, 0) << calm.log;
            EXPECT_TRUE(m_Peer->Flash() == kImage);
            if (calm.code == 0 && m_Peer->Flash() == kImage) {
                peakRssKb = calm.peakRssKb;
            }
        }
        return peakRssKb;
    }

    // Under the sanitizers everything runs several times slower.
    static constexpr std::chrono::seconds kBound{60};
    const Bytes kImage = testing_hex::RandomImage(96 * 1024, 21);

    std::string m_Dir;
    std::string m_Link;
    std::unique_ptr<HostileBootPeer> m_Peer;
    ChildProcess m_Tembrik;
};

TEST_F(TembrikHostileUnitTest, FlashesACalmUnit) {
    EXPECT_GT(CalmPeakRssKb(), 0);
}

struct HostileCase {
    const char* name;
    HostilePlan plan;
    int code;
    const char* text;  // in the status log
    size_t leastHostileBytes;
    const char* note = nullptr;  // on standard error
};

constexpr size_t kMiB = 1024 * 1024;
const HostileCase kHostileCases[] = {
    // 4 KiB of noise before each of 1,537 answers: 6 MiB in all, every answer still stands.
    {"noise flood",
     {Hostility::NoiseBeforeAnswers, 0, 4096},
     0,
     ">> Programming flash memory.....done. ",
     6 * kMiB},
    // Tembrik takes the repeated answers for the next blocks' and sends ahead, but every
    // block once and in order.
    {"repeated answers",
     {Hostility::RepeatedAnswers, 3},
     0,
     ">> Programming flash memory.....done. ",
     10 * 5},
    {"garbage flood",
     {Hostility::GarbageFlood, 3, 8 * kMiB},
     1,
     ">> CRC error during flash programming. ",
     0},
    {"frame without end",
     {Hostility::EndlessFrame, 3},
     1,
     ">> Programming flash memory.....timeout during flash programming. ",
     6 * kMiB},
    {"garbage after the identification",
     {Hostility::GarbageAfterIdent, 0, 4096, true},
     1,
     ">> Address CRC error. ",
     4096},
    {"noise after the identification",
     {Hostility::GarbageAfterIdent, 0, 4096, false},
     0,
     ">> Programming flash memory.....done. ",
     4096},
    // The unit answers blocks it never read: once the line is full, a block is dropped and
    // the answers that follow are not taken for its answer.
    {"stops reading",
     {Hostility::StopsReading, 3},
     1,
     ">> Programming flash memory.....timeout during flash programming. ",
     0},
    {"hang-up mid-frame",
     {Hostility::HangUpMidFrame, 3},
     1,
     ">> Programming flash memory.....timeout during flash programming. ",
     0,
     "tembrik: lost the serial port "},
};

// One case per hostility, so that they run in parallel (see the shards in CMakeLists.txt).
class TembrikHostileCaseTest : public TembrikHostileUnitTest,
                               public testing::WithParamInterface<HostileCase> {};

TEST_P(TembrikHostileCaseTest, EndsSoundly) {
    const HostileCase& c = GetParam();
    const long calmPeakRssKb = CalmPeakRssKb();
    ASSERT_GT(calmPeakRssKb, 0);
    const Outcome run = Flash(kImage, c.plan);
    EXPECT_EQ(run.code, c.code) << run.log;
    EXPECT_NE(run.log.find(std::string("\n") + c.text), std::string::npos) << run.log;
    if (c.note != nullptr) {
        EXPECT_NE(run.log.find(std::string("\n") + c.note), std::string::npos) << run.log;
    }
    if (c.code == 0) {
        EXPECT_TRUE(m_Peer->Flash() == kImage);
    }
    EXPECT_GE(m_Peer->HostileBytes(), c.leastHostileBytes);
    EXPECT_GT(run.peakRssKb, 0);
    EXPECT_LE(run.peakRssKb, calmPeakRssKb + kMostExtraRssKb)
        << "calm run: " << calmPeakRssKb << " KiB";
    if (c.plan.hostility == Hostility::HangUpMidFrame) {
        return;  // the line and the link are gone
    }
    // No frame was cut and followed by another. A unit that never reads again may be left
    // the head of the frame that filled its line: the system cannot reserve room for a
    // whole frame, and the rest waits for a write that never comes.
    EXPECT_EQ(m_Peer->Wire().CutFrames(), 0) << m_Peer->Wire().Bytes() << " bytes";
    if (c.plan.hostility != Hostility::StopsReading) {
        EXPECT_FALSE(m_Peer->Wire().EndsInsideFrame());
    }
    EXPECT_TRUE(PortReleased(m_Peer->SlavePath()));
}

// The case's name as a test name: letters and digits, '_' for the rest.
std::string CaseName(const testing::TestParamInfo<HostileCase>& param) {
    std::string name = param.param.name;
    std::replace_if(
        name.begin(), name.end(),
        [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Hostilities, TembrikHostileCaseTest, testing::ValuesIn(kHostileCases),
                         CaseName);

}  // namespace
}  // namespace orv::test
