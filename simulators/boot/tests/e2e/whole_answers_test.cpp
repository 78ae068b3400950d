// boot-sim writes every answer whole or not at all, also when its peer stops reading and the
// pseudo-terminal fills up: a stream of answers read afterwards holds no cut answer.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

TEST(BootSimOutput, AnswersStayWholeWhenTheLineFillsUp) {
    char pattern[] = "/tmp/boot-sim-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string link = std::string(pattern) + "/unit";
    ChildProcess sim;
    ASSERT_TRUE(sim.Start({BOOT_SIM_PATH, "--link", link, "--no-firmware-answer"}));
    ASSERT_TRUE(sim.WaitForLine("boot-sim: listening on", 10s));
    const int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(MakeRaw(fd));

    // Into the bootloader, then connect bursts, each answered by the ten-byte identification,
    // written without reading a single answer: far more than the line holds.
    const Bytes request = {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03};
    ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    constexpr int kBursts = 20000;
    Bytes bursts;
    for (int i = 0; i < kBursts; ++i) {
        bursts.insert(bursts.end(), {0x55, 0x55, 0x55, 0x55, 0x55, 0xD5});
    }
    for (size_t at = 0; at < bursts.size();) {
        const ssize_t n = write(fd, bursts.data() + at, bursts.size() - at);
        ASSERT_GT(n, 0);
        at += static_cast<size_t>(n);
    }

    // Everything it sent, until the line stays quiet.
    Bytes answers;
    for (pollfd p{fd, POLLIN, 0}; poll(&p, 1, 1000) > 0;) {
        uint8_t buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        answers.insert(answers.end(), buffer, buffer + n);
    }
    close(fd);
    sim.Stop();
    std::filesystem::remove_all(pattern);

    const Bytes ident = {0x02, 'T', 'V', 'R', 'O', 'B', 'O', 'O', 'T', 0x03};
    ASSERT_EQ(answers.size() % ident.size(), 0u) << answers.size() << " bytes";
    for (size_t at = 0; at < answers.size(); at += ident.size()) {
        ASSERT_TRUE(std::equal(ident.begin(), ident.end(), answers.begin() + at)) << at;
    }
    // Some went out, and the full line dropped others whole.
    EXPECT_GT(answers.size(), 0u);
    EXPECT_LT(answers.size(), kBursts * ident.size());
}

}  // namespace
}  // namespace orv
