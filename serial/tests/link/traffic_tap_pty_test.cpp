// The traffic recorder on a real line: every byte written and read reaches the log, in order and
// unchanged, with the link's events, while SerialComm works as without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "serial/serial_comm.h"
#include "serial/tests/link/link_peer.h"
#include "serial/tests/link/link_recorder.h"
#include "serial/traffic_recorder.h"

namespace orv {
namespace {

// A log read back independently of the recorder: the bytes of each direction, concatenated,
// and the link events' texts.
struct ReadBack {
    std::vector<uint8_t> written;
    std::vector<uint8_t> read;
    std::vector<std::string> events;
};

// The first line must be a header starting with "# "; the later ones hold a time, a direction sign
// and either an event text or hex pairs. A file that cannot be opened leaves the first line empty,
// so the header check fails and the result is empty.
ReadBack ReadLog(const std::string& path) {
    ReadBack log;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("# ", 0), 0u) << line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string seconds;
        std::string direction;
        fields >> seconds >> direction;
        if (direction == "!") {
            std::string text;
            std::getline(fields, text);
            // The extraction stops right after the direction sign, so the text still starts with
            // the blank that separates the two.
            log.events.push_back(text.substr(1));
            continue;
        }
        // The note, if any, follows two blanks.
        const size_t noteAt = line.find("  ");
        // The pairs start after the time, a blank, the sign and another blank, hence the 3. In
        // "0.012 > 02 05  note" they start at 8 and the note's blanks at 13, which leaves 13 - 5 -
        // 3 = 5 characters, "02 05".
        std::istringstream hex(line.substr(seconds.size() + 3, noteAt == std::string::npos
                                                                   ? std::string::npos
                                                                   : noteAt - seconds.size() - 3));
        std::vector<uint8_t>& bytes = direction == ">" ? log.written : log.read;
        EXPECT_TRUE(direction == ">" || direction == "<") << line;
        for (std::string pair; hex >> pair;) {
            EXPECT_EQ(pair.size(), 2u) << line;
            // std::stoi takes hex digits of either case, so upper case in the log needs a check of
            // its own.
            EXPECT_EQ(pair, [&] {
                std::string upper = pair;
                for (char& c : upper) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                return upper;
            }()) << line;
            bytes.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
        }
    }
    return log;
}

TEST(TrafficTapOnALine, TheLogHoldsExactlyWhatWentOutAndCameIn) {
    std::string error;
    const std::unique_ptr<LinkPeer> peer = MakeLinkPeer(error);
    ASSERT_TRUE(peer) << error;
    // The recorder has to exist before Open, since the expected events begin with the opening of
    // the port.
    TrafficRecorder recorder("test", "0", nullptr);
    Recorder callbacks;
    SerialComm comm(callbacks.Callbacks());
    ASSERT_EQ(comm.Open(peer->PortName(), 57600, 7), 1);

    // A fixed seed gives the same sizes and bytes at each run, so a failure can be repeated.
    std::mt19937 random(20);
    std::vector<uint8_t> written;
    std::vector<uint8_t> sent;
    std::vector<uint8_t> received;
    for (int round = 0; round < 40; ++round) {
        std::vector<uint8_t> frame(1 + random() % 300);
        for (uint8_t& byte : frame) {
            byte = static_cast<uint8_t>(random());
        }
        ASSERT_TRUE(comm.WriteFrame(frame.data(), frame.size()));
        written.insert(written.end(), frame.begin(), frame.end());
        std::vector<uint8_t> answer(1 + random() % 500);
        for (uint8_t& byte : answer) {
            byte = static_cast<uint8_t>(random());
        }
        ASSERT_TRUE(peer->Send(answer));
        sent.insert(sent.end(), answer.begin(), answer.end());
        // Emptying the ring before the next round leaves at most one answer, 500 bytes, in it, so
        // it does not fill up and drop blocks. Just the size is compared here; the bytes are
        // checked through the log.
        ASSERT_TRUE(Eventually([&] {
            const std::vector<uint8_t> more = Drain(comm.m_QueueRead);
            received.insert(received.end(), more.begin(), more.end());
            return received.size() >= sent.size();
        }));
    }
    ASSERT_EQ(peer->Receive(written.size(), kLinkDeadline), written);
    ASSERT_TRUE(peer->HangUp());
    // Closing before the loss is reported could end the watcher before it sees the hang-up, and
    // the log would lack its "lost" event.
    ASSERT_TRUE(callbacks.WaitLinkLost());
    comm.Close();

    const std::string path = testing::TempDir() + "traffic_tap_pty.log";
    ASSERT_TRUE(recorder.Save(path, &error)) << error;
    const ReadBack log = ReadLog(path);
    EXPECT_EQ(log.written, written);
    EXPECT_EQ(log.read, sent);
    const std::string device = comm.DevicePath();
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"opened " + device + " 57600 8N1",
                                        "lost " + device + ": hung up", "closed " + device}));
    std::remove(path.c_str());
}

TEST(TrafficTapOnALine, AFailedOpenIsAnEvent) {
    std::string error;
    const std::unique_ptr<LinkPeer> peer = MakeLinkPeer(error);
    ASSERT_TRUE(peer) << error;
    TrafficRecorder recorder("test", "0", nullptr);
    SerialComm comm;
    ASSERT_EQ(comm.Open(peer->AbsentPortName(), 57600, 1), 0);
    const std::string path = testing::TempDir() + "traffic_tap_pty_failed.log";
    ASSERT_TRUE(recorder.Save(path, &error)) << error;
    const ReadBack log = ReadLog(path);
    // The failure is the sole event, with no closing after it; the assertion also guards the index
    // below.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(log.events[0].starts_with("open of " + comm.DevicePath() + " failed: "))
        << log.events[0];
    std::remove(path.c_str());
}

}  // namespace
}  // namespace orv
