// The headless run's report on standard error when the HEX file cannot be read or the port cannot
// be opened.
#include "updater/headless/headless_update.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "updater/headless/tembrik_options.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class HeadlessUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tembrik-headless-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        hexPath = dir + "/image.hex";
        std::ofstream(hexPath, std::ios::binary)
            << testing_hex::ImageText(testing_hex::RandomImage(100, 7), 1, 0x0100);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the update on `port`; returns the exit code and what went to standard error.
    int Run(const std::string& port, std::string& errors, int interruptedBy = 0) {
        const std::string errorsPath = dir + "/stderr";
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        std::FILE* file = std::fopen(errorsPath.c_str(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::FILE* log = std::fopen((dir + "/log").c_str(), "w");
        TembrikOptions options;
        options.mode = TembrikMode::Headless;
        options.port = port;
        options.hexPath = hexPath;
        HeadlessIo io;
        io.log = log;
        const std::atomic<int> interrupt{interruptedBy};
        io.interrupt = &interrupt;
        const int code = RunHeadlessUpdate(options, io);
        std::fclose(log);
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        std::fclose(file);
        std::ifstream in(errorsPath);
        errors.assign(std::istreambuf_iterator<char>(in), {});
        return code;
    }

    std::string dir;
    // Read by Run at each call: the file test replaces it per case, the port test keeps the good
    // file from SetUp.
    std::string hexPath;
};

TEST_F(HeadlessUpdateTest, AFileThatCannotBeReadIsReportedWithItsReason) {
    const std::string folder = dir + "/folder";
    fs::create_directory(folder);
    const std::string huge = dir + "/huge.hex";
    std::ofstream(huge).close();
    fs::resize_file(huge, (64 << 20) + 1);  // a file far larger than any image's text
    const std::string fifo = dir + "/fifo.hex";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir + "/missing.hex", "No such file or directory"},
        {folder, "not a regular file"},
        {huge, "larger than 64 MiB"},
        {fifo, "not a regular file"},  // nobody writes to it: the open must not wait
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        hexPath = c.path;
        std::string errors;
        EXPECT_EQ(Run(dir + "/no-such-port", errors), kExitFile);
        EXPECT_EQ(errors, "tembrik: cannot read " + c.path + ": " + c.reason + "\n");
    }
}

// Ctrl-C while the file is read: the run ends before the port is opened (so nothing is sent).
TEST_F(HeadlessUpdateTest, AnInterruptDuringTheLoadEndsTheRunBeforeThePort) {
    std::string errors;
    EXPECT_EQ(Run(dir + "/no-such-port", errors, SIGINT), 128 + SIGINT);
    EXPECT_EQ(errors, "") << "the port is not tried";
}

TEST_F(HeadlessUpdateTest, APortThatCannotBeOpenedIsReportedWithItsReason) {
    const std::string notSerial = dir + "/plain-file";
    // This path exists and can be opened, but it is no terminal, hence a different reason from the
    // missing port.
    std::ofstream(notSerial) << "x";
    struct {
        std::string port;
        std::string reason;
    } cases[] = {
        {dir + "/no-such-port", "No such device."},
        {notSerial, "Not a serial device."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        std::string errors;
        EXPECT_EQ(Run(c.port, errors), kExitPort);
        EXPECT_EQ(errors, "tembrik: cannot open " + c.port + ": " + c.reason + "\n");
    }
}

}  // namespace
}  // namespace orv
