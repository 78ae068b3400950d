// The traffic log's lines, the bounded history and the recorder's file output, without a port:
// events go straight into the recorder's tap.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/file_write.h"
#include "serial/traffic_history.h"
#include "serial/traffic_log_reader.h"
#include "serial/traffic_recorder.h"
#include "simulators/common/testing/file_lines.h"

namespace orv {
namespace {

TEST(TrafficLine, Format) {
    struct Case {
        TrafficEvent event;
        const char* line;
    };
    // Times are whole microseconds split into seconds and six padded decimals: 600000001 gives 600
    // and remainder 1, so "600.000001". A note follows the bytes after two blanks, while the text
    // of a link event follows its '!' after one.
    const std::vector<Case> cases = {
        {{0, TrafficDirection::Written, {0x02, 0x01, 0x01, 0x02, 0x03}, ""},
         "0.000000 > 02 01 01 02 03"},
        {{1234567, TrafficDirection::Read, {0xAB, 0x0F}, "STATUS"}, "1.234567 < AB 0F  STATUS"},
        {{600000001, TrafficDirection::Read, {0xFF}, "bad sum, CONNECT"},
         "600.000001 < FF  bad sum, CONNECT"},
        {{42, TrafficDirection::Link, {}, "opened /dev/ttyUSB0 57600 8N1"},
         "0.000042 ! opened /dev/ttyUSB0 57600 8N1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTrafficLine(c.event), c.line);
    }
}

TEST(TrafficLine, ReadBack) {
    struct Case {
        const char* line;
        bool isEvent;
        int64_t micros;
        char direction;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // The accepted rows mirror the format test, with two additions. "AB CD" behind two blanks must
    // come back as text although it looks like hex bytes, and a trailing carriage return is
    // dropped, so a log with CRLF line ends still reads. Each rejected row breaks one rule of the
    // format, and the parser must answer with no event instead of a partly filled one.
    const std::vector<Case> cases = {
        {"0.000000 > 02 01 01 02 03", true, 0, '>', {0x02, 0x01, 0x01, 0x02, 0x03}, ""},
        {"1.234567 < AB 0F  STATUS", true, 1234567, '<', {0xAB, 0x0F}, "STATUS"},
        {"600.000001 < FF  AB CD", true, 600000001, '<', {0xFF}, "AB CD"},
        {"0.000042 ! opened /dev/ttyUSB0 57600 8N1",
         true,
         42,
         '!',
         {},
         "opened /dev/ttyUSB0 57600 8N1"},
        {"3.000000 > 41\r", true, 3000000, '>', {0x41}, ""},
        {"# orvanel 2.19 port - started 2026-12-15T21:00:00+0000", false, 0, 0, {}, ""},
        {"", false, 0, 0, {}, ""},
        {"0.000000 > ab", false, 0, 0, {}, ""},         // lower case
        {"0.00000 > AB", false, 0, 0, {}, ""},          // five decimals
        {".000000 > AB", false, 0, 0, {}, ""},          // no whole seconds
        {"0.000000 >", false, 0, 0, {}, ""},            // no bytes
        {"0.000000 > A", false, 0, 0, {}, ""},          // half a byte
        {"0.000000 > ABC", false, 0, 0, {}, ""},        // three digits
        {"0.000000 > AB STATUS", false, 0, 0, {}, ""},  // one blank before a note
        {"0.000000 ? AB", false, 0, 0, {}, ""},         // no direction
        {"0.000000 >AB", false, 0, 0, {}, ""},
        {"99999999999999999999.000000 > AB", false, 0, 0, {}, ""},
        {"1e3.000000 > AB", false, 0, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<TrafficEvent> event = ParseTrafficLine(c.line);
        // This has to be fatal: the comparisons below dereference the event, and a row that is no
        // event has nothing more to compare.
        ASSERT_EQ(event.has_value(), c.isEvent);
        if (!event) {
            continue;
        }
        EXPECT_EQ(event->micros, c.micros);
        // The enumerators carry the log's own characters as values, so the cast gives '>', '<' or
        // '!' directly.
        EXPECT_EQ(static_cast<char>(event->direction), c.direction);
        EXPECT_EQ(event->bytes, c.bytes);
        EXPECT_EQ(event->text, c.text);
    }
}

// The byte value is arbitrary; the history tests look only at the time stamp and at how much the
// event weighs.
TrafficEvent Read(int64_t micros, size_t count) {
    return {micros, TrafficDirection::Read, std::vector<uint8_t>(count, 0x55), ""};
}

TEST(TrafficHistory, KeepsTheLastSpanBeforeTheNewestEvent) {
    struct Step {
        int64_t added;
        std::vector<int64_t> kept;
    };
    // The span is 1000 and is measured back from the newest event, not from the clock. Adding 1500
    // drops 0, which is 1500 old, and keeps 500, which is exactly 1000 old. Adding 2600 drops even
    // 1500, now 1100 old, so the new event stands alone.
    const std::vector<Step> steps = {
        {0, {0}},
        {500, {0, 500}},
        {1000, {0, 500, 1000}},  // exactly one span old: still kept
        {1500, {500, 1000, 1500}},
        {2600, {2600}},
        {2700, {2600, 2700}},
    };
    // The memory bound of 1 MiB is far above six one-byte events, so here age alone decides what
    // is dropped.
    TrafficHistory history(1000, 1u << 20);
    for (const Step& step : steps) {
        history.Add(Read(step.added, 1));
        std::vector<int64_t> kept;
        for (const TrafficEvent& event : history.Events()) {
            kept.push_back(event.micros);
        }
        EXPECT_EQ(kept, step.kept) << "after " << step.added;
    }
}

TEST(TrafficHistory, NeverHoldsMoreThanItsMemoryBound) {
    const size_t bound = 64 * 1024;
    // The span is far longer than the 999 microseconds the events cover, so here the memory bound
    // alone forces events out.
    TrafficHistory history(1'000'000'000, bound);
    for (int i = 0; i < 1000; ++i) {
        history.Add(Read(i, 2048));
        // Checked after every Add, because the bound must hold at each moment and not just once
        // the history has settled.
        ASSERT_LE(history.Cost(), bound);
    }
    ASSERT_FALSE(history.Events().empty());
    EXPECT_EQ(history.Events().back().micros, 999);  // the newest stay
    // Thirty-two blocks of 2048 bytes would fill the 64 KiB alone. Asking for more than 20 leaves
    // room for what each event costs besides its bytes, yet fails if the history throws away much
    // more than it must.
    EXPECT_GT(history.Events().size(), 20u);
}

// Names every byte 0x03 as the end of a frame "F<n>" and counts resets.
class CountingNotes : public FrameAnnotator {
  public:
    // The note is the direction character and a running number, joined by ", " when one chunk ends
    // several frames. The count is kept between calls and shared by both directions, so a request
    // noted ">1" is followed by an answer noted "<2".
    std::string Note(TrafficDirection direction, const uint8_t* bytes, size_t count) override {
        std::string note;
        for (size_t i = 0; i < count; ++i) {
            if (bytes[i] == 0x03) {
                note += (note.empty() ? "" : ", ") + std::string(1, static_cast<char>(direction)) +
                        std::to_string(++m_Frames);
            }
        }
        return note;
    }
    // Starting again from 1 makes a reset visible in the log lines: a recorder that failed to
    // reset its annotator would show a higher number.
    void Reset() override { m_Frames = 0; }

  private:
    int m_Frames = 0;
};

// The running test's name is part of the path, so tests that both ask for "saved.log" do not share
// a file. It can be called only while a test runs, since current_test_info() is null otherwise.
std::string TempPath(const std::string& name) {
    return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() +
           "-" + name;
}

// The line without its time stamp; the stamp must be SECONDS with six decimals.
std::string WithoutTime(const std::string& line) {
    // For "0.000012 > 02" the blank is at 8 and the dot at 1, which leaves 8 - 1 - 1 = 6 decimals,
    // and "> 02" is returned. The checks are non-fatal because a function that returns a value
    // cannot use ASSERT. Without a blank, npos + 1 wraps to 0 and the whole line comes back.
    const size_t blank = line.find(' ');
    EXPECT_NE(blank, std::string::npos) << line;
    const std::string seconds = line.substr(0, blank);
    const size_t dot = seconds.find('.');
    EXPECT_TRUE(dot != std::string::npos && dot > 0 && seconds.size() - dot - 1 == 6) << line;
    return line.substr(blank + 1);
}

// A write that is over at once: the ticket from BeginWrite is handed straight to EndWrite, so the
// event can be taken immediately.
void Wrote(TrafficTap& tap, const uint8_t* bytes, size_t count) {
    tap.EndWrite(tap.BeginWrite(), bytes, count);
}

// The answer ends with the first byte of a frame that the next read completes, so an annotator has
// to carry on across reads. Losing one port and opening another then shows whether its state is
// cleared.
void Feed(TrafficTap& tap) {
    const uint8_t request[] = {0x02, 0x01, 0x03};
    const uint8_t answer[] = {0x02, 0x01, 0x03, 0x02};
    const uint8_t rest[] = {0x07, 0x03};
    tap.Link("opened /dev/ttyX 57600 8N1");
    Wrote(tap, request, sizeof request);
    tap.Read(answer, sizeof answer);
    tap.Read(rest, sizeof rest);
    tap.Link("lost /dev/ttyX: hung up");
    tap.Link("opened /dev/ttyY 57600 8N1");
    tap.Read(rest, sizeof rest);
}

// What Feed leaves in a log when CountingNotes names the frames. The numbers run 1 to 3 across
// both directions, and the last line is "<1" again because the link changed. Tests without an
// annotator get lines without these notes and compare only their count.
const std::vector<std::string> kFedLines = {
    "! opened /dev/ttyX 57600 8N1",
    "> 02 01 03  >1",
    "< 02 01 03 02  <2",
    "< 07 03  <3",
    "! lost /dev/ttyX: hung up",
    "! opened /dev/ttyY 57600 8N1",
    "< 07 03  <1",
};

TEST(TrafficRecorder, SavesTheHistoryWithAHeaderAndNamedFrames) {
    const std::string path = TempPath("saved.log");
    TrafficRecorder recorder("prog", "1.2", std::make_unique<CountingNotes>());
    Feed(recorder.Tap());
    std::string error;
    ASSERT_TRUE(recorder.Save(path, &error)) << error;
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 1 + kFedLines.size());
    // Feed opens ttyX and then ttyY; the header of a saved history names the port opened last.
    EXPECT_TRUE(lines[0].starts_with("# prog 1.2 port /dev/ttyY started ")) << lines[0];
    for (size_t i = 0; i < kFedLines.size(); ++i) {
        EXPECT_EQ(WithoutTime(lines[i + 1]), kFedLines[i]);
    }
    std::remove(path.c_str());
}

TEST(TrafficRecorder, TheHeaderNamesTheAdapterOfTheOpenedPort) {
    const std::string path = TempPath("adapter.log");
    TrafficRecorder recorder("prog", "1.2", nullptr);
    // Only ttyY gets maker, product and serial number. The adapter text can therefore reach the
    // header only if the describer was asked about the port that the header names.
    recorder.SetPortDescriber([](const std::string& port) {
        PortDetails details;
        details.path = port;
        if (port == "/dev/ttyY") {
            details.maker = "FTDI";
            details.product = "FT232R USB UART";
            details.serialNumber = "A50285BI";
        }
        return details;
    });
    Feed(recorder.Tap());
    std::string error;
    ASSERT_TRUE(recorder.Save(path, &error)) << error;
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("# prog 1.2 port /dev/ttyY started ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" adapter FTDI, FT232R USB UART, serial A50285BI")) << lines[0];
    std::remove(path.c_str());
}

TEST(TrafficRecorder, TraceIsWrittenAsItHappensAndCompleteAtTheEnd) {
    const std::string path = TempPath("trace.log");
    {
        // The inner block ends the recorder's life before the file is read again: its destructor
        // has to write out everything still pending, with no call to EndTrace.
        TrafficRecorder recorder("prog", "1.2", std::make_unique<CountingNotes>());
        std::string error;
        ASSERT_TRUE(recorder.StartTrace(path, &error)) << error;
        const uint8_t early[] = {0x02, 0x03};
        Wrote(recorder.Tap(), early, sizeof early);
        // Flushed within a second, while the program goes on.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // Polls for two lines, the header and the early write, and gives up at the deadline so
        // that a missing flush fails the test instead of hanging it.
        while (FileLines(path).size() < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(FileLines(path).size(), 2u);
        Feed(recorder.Tap());
    }
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 2 + kFedLines.size());
    // The trace's header is written before any port is opened, so it has "-" for the port and
    // keeps it, unlike a saved history.
    EXPECT_TRUE(lines[0].starts_with("# prog 1.2 port - started ")) << lines[0];
    // This frame already took number 1. The first request of Feed is ">1" as well, so the opened
    // link must have reset the annotator in between.
    EXPECT_EQ(WithoutTime(lines[1]), "> 02 03  >1");
    for (size_t i = 0; i < kFedLines.size(); ++i) {
        EXPECT_EQ(WithoutTime(lines[i + 2]), kFedLines[i]);
    }
    std::remove(path.c_str());
}

TEST(TrafficRecorder, TimesRiseAndLinesFollowTheTap) {
    TrafficRecorder recorder("prog", "1", nullptr);
    const uint8_t byte = 0x41;
    for (int i = 0; i < 100; ++i) {
        recorder.Tap().Read(&byte, 1);
    }
    const std::string path = TempPath("times.log");
    std::string error;
    ASSERT_TRUE(recorder.Save(path, &error));
    // Below any stamp, so a first event at 0.000000 passes.
    double last = -1;
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 101u);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(WithoutTime(lines[i]), "< 41");
        // stod stops at the blank after the seconds. Equal stamps are allowed, as two reads can
        // fall within one microsecond.
        const double seconds = std::stod(lines[i]);
        EXPECT_GE(seconds, last);
        last = seconds;
    }
    std::remove(path.c_str());
}

TEST(TrafficRecorder, AnUnwritableFileIsToldNotThrown) {
    TrafficRecorder recorder("prog", "1", nullptr);
    std::string error;
    EXPECT_FALSE(recorder.StartTrace("/nonexistent-dir/trace.log", &error));
    EXPECT_EQ(error, "cannot write /nonexistent-dir/trace.log: No such file or directory");
    error.clear();
    EXPECT_FALSE(recorder.Save("/nonexistent-dir/saved.log", &error));
    EXPECT_NE(error.find("cannot write /nonexistent-dir/saved.log"), std::string::npos);
}

// A save that cannot be completed (here its temporary file cannot be made) leaves the log that
// was saved before.
TEST(TrafficRecorder, AFailedSaveLeavesTheOldLog) {
    const std::string path = TempPath("saved.log");
    std::ofstream(path) << "# the old log\n";
    // A directory under the temporary file's name keeps that file from being opened for writing,
    // so the save fails before it can touch the log itself.
    std::filesystem::create_directory(TemporaryFileFor(path));
    TrafficRecorder recorder("prog", "1", nullptr);
    Feed(recorder.Tap());
    std::string error;
    EXPECT_FALSE(recorder.Save(path, &error));
    EXPECT_TRUE(error.starts_with("cannot write " + path + ": ")) << error;
    EXPECT_EQ(FileLines(path), std::vector<std::string>{"# the old log"});
    std::filesystem::remove(TemporaryFileFor(path));
    // The same recorder saves all its lines once the obstacle is gone: a failed save must not use
    // up the history.
    ASSERT_TRUE(recorder.Save(path, &error)) << error;
    EXPECT_EQ(FileLines(path).size(), 1 + kFedLines.size());
    std::remove(path.c_str());
}

#ifndef _WIN32
// A trace on a full disk: the first failed write is told once, on standard error and as a link
// event in the history, and the trace ends there.
TEST(TrafficRecorder, AFailedTraceWriteIsToldOnceAndEndsTheTrace) {
    TrafficRecorder recorder("prog", "1", nullptr);
    std::string error;
    // Opening /dev/full succeeds and only writing to it fails, so StartTrace reports success and
    // the error appears later.
    ASSERT_TRUE(recorder.StartTrace("/dev/full", &error)) << error;
    testing::internal::CaptureStderr();
    // Rounds after the failure would bring further messages if the trace were still being written.
    for (int i = 0; i < 3; ++i) {
        Feed(recorder.Tap());
        const std::string saved = TempPath("history.log");
        ASSERT_TRUE(recorder.Save(saved, &error)) << error;  // takes what the tap holds
        std::remove(saved.c_str());
    }
    EXPECT_FALSE(recorder.EndTrace());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "prog: trace write to /dev/full failed: No space left on device\n");

    const std::string saved = TempPath("history.log");
    ASSERT_TRUE(recorder.Save(saved, &error)) << error;
    size_t failures = 0;
    for (const std::string& line : FileLines(saved)) {
        // Adds 1 for each matching line. The " ! " in front of the text shows that the failure was
        // recorded as a link event.
        failures += line.ends_with(" ! trace write to /dev/full failed: No space left on device");
    }
    EXPECT_EQ(failures, 1u);
    std::remove(saved.c_str());
}

TEST(TrafficRecorder, ATraceThatWasWrittenWholeEndsWell) {
    const std::string path = TempPath("trace.log");
    TrafficRecorder recorder("prog", "1", nullptr);
    std::string error;
    ASSERT_TRUE(recorder.StartTrace(path, &error)) << error;
    Feed(recorder.Tap());
    EXPECT_TRUE(recorder.EndTrace());
    // The recorder is still alive here, so EndTrace itself must have written out every line before
    // it returned.
    EXPECT_EQ(FileLines(path).size(), 1 + kFedLines.size());
    std::remove(path.c_str());
}
#endif

TEST(TrafficRecorder, InstallsItsTapForTheProcessWhileItLives) {
    EXPECT_EQ(InstalledTrafficTap(), nullptr);
    {
        TrafficRecorder recorder("prog", "1", nullptr);
        EXPECT_EQ(InstalledTrafficTap(), &recorder.Tap());
    }
    EXPECT_EQ(InstalledTrafficTap(), nullptr);
}

// The recorder sleeps until the tap says an event is ready to take: once per event that can be
// taken, never for a write still under way.
TEST(TrafficTap, SaysWhenAnEventIsReady) {
    TrafficTap tap;
    int ready = 0;
    tap.OnReady([&ready] { ++ready; });
    const uint8_t bytes[] = {0x01, 0x02};
    const uint64_t ticket = tap.BeginWrite();
    EXPECT_EQ(ready, 0) << "a write under way";
    tap.Read(bytes, 1);  // waits behind the write, but is there
    tap.EndWrite(ticket, bytes, 2);
    tap.Link("closed");
    tap.Read(bytes, 0);  // nothing read: no event
    // One call each for the read, the finished write and the link.
    EXPECT_EQ(ready, 3);
    EXPECT_EQ(tap.Take().size(), 3u);
}

TEST(TrafficTap, AWriteKeepsItsPlaceBeforeWhatIsReadWhileItIsUnderWay) {
    TrafficTap tap;
    const uint8_t request[] = {0x01, 0x02};
    const uint8_t answer[] = {0x03};
    // The ticket reserves the write's place in the queue now, although its bytes are known only at
    // EndWrite.
    const uint64_t ticket = tap.BeginWrite();
    tap.Read(answer, sizeof answer);  // the watcher, while the write has not returned
    EXPECT_TRUE(tap.Take().empty()) << "nothing passes a write under way";
    tap.EndWrite(ticket, request, 1);            // the line took one byte of two
    tap.EndWrite(tap.BeginWrite(), request, 0);  // and then none: no line
    const std::vector<TrafficEvent> taken = tap.Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].direction, TrafficDirection::Written);
    EXPECT_EQ(taken[0].bytes, std::vector<uint8_t>{0x01});
    EXPECT_EQ(taken[1].direction, TrafficDirection::Read);
    // The write ended after the read came in, yet its stamp must not be the later one, or times in
    // the log would run backwards.
    EXPECT_LE(taken[0].micros, taken[1].micros);
}

TEST(TrafficTap, AStalledRecorderCostsBoundedMemoryAndTellsWhatItLost) {
    TrafficTap tap;
    const std::vector<uint8_t> block(64 * 1024, 0x55);
    // Ten blocks more than the limit holds, and nothing is taken meanwhile, so exactly 10 * 65536
    // = 655360 bytes have to be refused and reported.
    const size_t blocks = TrafficTap::kPendingLimit / block.size() + 10;
    for (size_t i = 0; i < blocks; ++i) {
        tap.Read(block.data(), block.size());
    }
    std::vector<TrafficEvent> taken = tap.Take();
    size_t bytes = 0;
    for (const TrafficEvent& event : taken) {
        bytes += event.bytes.size();
    }
    EXPECT_LE(bytes, TrafficTap::kPendingLimit);
    tap.Link("closed");
    taken = tap.Take();
    // The loss is told ahead of the next recorded event, so its line stands in the log where the
    // bytes are missing.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].text,
              "recorder overloaded: " + std::to_string(10 * block.size()) + " bytes not recorded");
    EXPECT_EQ(taken[1].text, "closed");
}

}  // namespace
}  // namespace orv
