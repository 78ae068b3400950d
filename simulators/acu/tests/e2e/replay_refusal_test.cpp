// What acu-sim and boot-sim refuse to replay, each at once with its reason and exit code 1,
// before they make their link: what is no regular file (an endless device, a FIFO nobody
// writes to), what is no traffic log of the program opposite them (an empty file, random
// bytes, the other program's log) and a log without a request to answer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

// The shortest conversation worth replaying: a header naming the program, a link event marked "!",
// one request marked ">" and its answer marked "<". Two of the files below are cut from it, so the
// order of these lines matters.
const std::string kOrvanelLog =
    "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:15:02+0100\n"
    "0.000012 ! opened /dev/ttyUSB0 57600 8N1\n"
    "0.000934 > 02 01 01 02 03  CONNECT\n"
    "0.021577 < 02 05 01 04 00 00 00 0A 03  CONNECT\n";
const std::string kTembrikLog =
    "# tembrik 2.19 port /dev/ttyUSB0 started 2026-12-15T21:15:02+0100\n"
    "0.000012 ! opened /dev/ttyUSB0 57600 8N1\n"
    "0.000934 > 10 02 25 1F 10 03 4B  enter bootloader\n";

TEST(ReplayRefusal, WhatCannotBePlayedEndsTheSimulatorWithItsReason) {
    TempFolder folder("replay-refusal");
    ASSERT_TRUE(folder.Made());
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed to a simulator.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.File(name), std::ios::binary) << text;
        return folder.File(name);
    };
    // A plain blocking open of a FIFO for reading waits until a writer appears, and none ever does
    // here, so a simulator has to recognise the file type without waiting on it.
    const std::string fifo = folder.File("log.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = write("empty.log", "");
    // The literal is split after \x7F because the E and F that follow are hex digits and would
    // join the escape. The explicit length 10 keeps the bytes after the embedded \0, where the
    // string would otherwise end at 7.
    const std::string random = write("random.log", std::string("\x7F"
                                                               "ELF\x02\x01\x01\0\xFF\n",
                                                               10));
    const std::string orvanel = write("orvanel.log", kOrvanelLog);
    const std::string tembrik = write("tembrik.log", kTembrikLog);
    // The + 1 keeps the newline, so the header is a complete line and passes the first-line check.
    const std::string headerOnly =
        write("header.log", kOrvanelLog.substr(0, kOrvanelLog.find('\n') + 1));
    // The first " >" stands in the request line, so this file holds the header, the "opened" line
    // and a bare "0.000934" with no newline: a valid log start, but no request.
    const std::string linkOnly = write("link.log", kOrvanelLog.substr(0, kOrvanelLog.find(" >")));
    auto notALog = [](const std::string& path, const std::string& program) {
        return path + " is no traffic log of " + program + ": its first line is not \"# " +
               program + " VERSION port ...\"";
    };
    const struct {
        const char* simulator;
        std::string log;
        std::string reason;
    } cases[] = {
        {ACU_SIM_PATH, "/dev/zero", "cannot read /dev/zero: not a regular file"},
        {BOOT_SIM_PATH, fifo, "cannot read " + fifo + ": not a regular file"},
        {ACU_SIM_PATH, folder.File("missing.log"),
         "cannot read " + folder.File("missing.log") + ": No such file or directory"},
        {ACU_SIM_PATH, empty, notALog(empty, "orvanel")},
        {BOOT_SIM_PATH, random, notALog(random, "tembrik")},
        {ACU_SIM_PATH, tembrik, notALog(tembrik, "orvanel")},
        {BOOT_SIM_PATH, orvanel, notALog(orvanel, "tembrik")},
        {ACU_SIM_PATH, headerOnly, headerOnly + " holds no request of orvanel to answer"},
        {ACU_SIM_PATH, linkOnly, linkOnly + " holds no request of orvanel to answer"},
    };
    // The reasons in the table leave out the "acu-sim: " style prefix, which is put in front here
    // from the file name of the executable.
    for (const auto& c : cases) {
        const std::string program = std::filesystem::path(c.simulator).filename().string();
        SCOPED_TRACE(program + " --replay " + c.log);
        ChildProcess simulator;
        ASSERT_TRUE(simulator.Start(
            {c.simulator, "--link", folder.File(program + "-link"), "--replay", c.log}, true));
        EXPECT_EQ(simulator.WaitExit(10s), 1);
        std::string line;
        EXPECT_TRUE(simulator.WaitForLine(program + ": ", 5s, &line));
        // The wait above looks only for the program's prefix, so the whole line is compared here
        // to catch a refusal given for another reason.
        EXPECT_EQ(line, program + ": " + c.reason);
        // The folder is shared by all cases, so a link left behind by one would also fail the
        // later cases of the same program.
        EXPECT_FALSE(std::filesystem::exists(folder.File(program + "-link")));
    }
}

}  // namespace
}  // namespace orv
