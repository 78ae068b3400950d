// The update sequence on the manual clock, against a scripted unit.
#include "updater/protocol/boot_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/manual_clock.h"
#include "updater/protocol/crc16.h"

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// Written out as literals so that a fault in the encoder cannot hide in the expected value. The
// unit byte goes from 01 to 02, so the checksum drops from 97 to 96.
const Bytes kAcuRequest = {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03};
const Bytes kAntennaRequest = {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x02, 0x96, 0x10, 0x03};
const Bytes kAcuBurst = {0x55, 0x55, 0x55, 0x55, 0x55, 0xD5};
const Bytes kAntennaBurst = {0x41, 0x41, 0x41, 0x41, 0x41, 0x81};
// LEN 3, payload 09 53 00, and a checksum that fits: 03+09+53+00+A1 = 0x100.
const Bytes kEntryAnswer = {0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA1, 0x10, 0x03};

// A bootloader frame from its body, escaped by hand (independent of the encoder).
Bytes Frame(Bytes body) {
    // The CRC is taken over the plain body and appended high byte first, before the escaping
    // below, so that its own bytes are escaped too.
    const uint16_t crc = Crc16(body.data(), body.size());
    body.push_back(static_cast<uint8_t>(crc >> 8));
    body.push_back(static_cast<uint8_t>(crc));
    Bytes out = {0x02};
    for (uint8_t b : body) {
        // An escaped byte moves up by 0x80, 0x02 going out as 1B 82, which leaves a bare 02 or 03
        // on the wire to mean only a frame border.
        if (b == 0x02 || b == 0x03 || b == 0x1B) {
            out.push_back(0x1B);
            out.push_back(static_cast<uint8_t>(b + 0x80));
        } else {
            out.push_back(b);
        }
    }
    out.push_back(0x03);
    return out;
}

// The body of a sent bootloader frame, unescaped and with its CRC checked and removed.
Bytes BodyOf(const Bytes& frame) {
    EXPECT_GE(frame.size(), 4u);
    EXPECT_EQ(frame.front(), 0x02);
    EXPECT_EQ(frame.back(), 0x03);
    Bytes body;
    // Runs between STX and ETX. A bare control byte in there is an encoder error, so it is checked
    // before unescaping.
    for (size_t i = 1; i + 1 < frame.size(); ++i) {
        EXPECT_NE(frame[i], 0x02);
        EXPECT_NE(frame[i], 0x03);
        // The increment inside the index steps over the escape: 1B 82 becomes one 0x02 and the
        // loop goes on after the pair.
        body.push_back(frame[i] == 0x1B ? static_cast<uint8_t>(frame[++i] - 0x80) : frame[i]);
    }
    const uint16_t crc = static_cast<uint16_t>(body[body.size() - 2] << 8 | body.back());
    body.resize(body.size() - 2);
    EXPECT_EQ(Crc16(body.data(), body.size()), crc);
    return body;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Recorder : public FrameWriter, public UpdateSink {
  public:
    bool WriteFrame(const uint8_t* bytes, size_t count) override {
        frames.emplace_back(bytes, bytes + count);
        return lineTakes;
    }
    void AppendLog(const std::string& text) override {
        texts.push_back(text);
        log += text;
    }
    void SetProgress(int32_t bytesSent) override { progress.push_back(bytesSent); }
    void Finished(bool ok) override { finished.push_back(ok); }
    int RoundTripMs() const override { return roundTripMs; }

    bool lineTakes = true;  // false: every frame is dropped
    int roundTripMs = 0;    // a line reached over the network
    std::vector<Bytes> frames;
    std::vector<std::string> texts;
    std::string log;
    std::vector<int32_t> progress;
    std::vector<bool> finished;
};

class BootSequenceTest : public testing::Test {
  protected:
    // An image of `size` bytes holding every control byte of both framings.
    void Make(bool antenna, int32_t size, std::string ident = kDefaultIdentWord) {
        m_Antenna = antenna;
        m_Image->targetUnit = antenna ? FlashImage::kUnitAntenna : FlashImage::kUnitAcu;
        m_Image->size = size;
        m_Image->complete = size > 0;
        const uint8_t pattern[] = {0x02, 0x03, 0x1B, 0x10, 0x55, 0xA2, 0x00, 0xFF};
        // Every third byte comes from the pattern, the others are the index. As 3 and 8 share no
        // factor, 24 positions go through all eight pattern values: index 3 gives 0x10, index 9
        // gives 0x03.
        for (int32_t i = 0; i < size; ++i) {
            m_Image->image[i] = i % 3 == 0 ? pattern[i % 8] : static_cast<uint8_t>(i);
        }
        // A distinct last byte shows that the final block reaches the end of the image. It is
        // written at size - 1, so the size must be at least 1.
        m_Image->image[size - 1] = 0x7E;
        // The callback looks up m_Sequence only when a timer fires, so the timers can be created
        // before the sequence that needs them. It also expects the sequence to recognise each
        // timer id it gets.
        m_Timers = m_Clock.CreateTimers([this](int id) { EXPECT_TRUE(m_Sequence->OnTimer(id)); });
        m_Sequence = std::make_unique<BootSequence>(*m_Image, *m_Timers, m_Rec, m_Rec, ident);
    }

    void Receive(const Bytes& bytes) { m_Sequence->OnBytes(bytes.data(), bytes.size()); }
    // An answer from the unit: the antenna unit's carry its address 1.
    void Answer(uint8_t code) { Receive(Frame(m_Antenna ? Bytes{0x01, code} : Bytes{code})); }
    // The identification has no CRC and no escaping here, just the word between STX and ETX, so it
    // cannot go through Frame.
    void Identify(const std::string& word = kDefaultIdentWord) {
        Bytes message = {0x02};
        message.insert(message.end(), word.begin(), word.end());
        message.push_back(0x03);
        Receive(message);
    }

    // Start, no firmware answer, bootloader contacted after 500 ms.
    void StartToConnect() {
        m_Sequence->Start();
        m_Clock.Advance(500);
        // A failed ASSERT leaves only this helper, and the calling test carries on; look at the
        // first failure reported, not at those after it.
        ASSERT_EQ(m_Sequence->Mode(), ReceiveMode::Bootloader);
        ASSERT_EQ(m_Sequence->Step(), BootStep::Connect);
    }
    void RunToAddress() {
        StartToConnect();
        Identify();
        ASSERT_EQ(m_Sequence->Step(), BootStep::Address);
    }
    void RunToProgram() {
        RunToAddress();
        Answer(0xA1);
        ASSERT_EQ(m_Sequence->Step(), BootStep::Program);
    }
    void RunToFinish() {
        RunToProgram();
        // One positive answer per block: an image of 100 bytes takes two, for 64 and 36 bytes, and
        // the second brings the finish command.
        while (m_Sequence->Step() == BootStep::Program) {
            Answer(0xA2);
        }
        ASSERT_EQ(m_Sequence->Step(), BootStep::Finish);
    }

    // The bodies of the program blocks sent so far.
    std::vector<Bytes> Blocks() const {
        std::vector<Bytes> blocks;
        // The first three frames are the request, the connect burst and the address. The burst has
        // no STX or ETX and would fail in BodyOf.
        for (size_t i = 3; i < m_Rec.frames.size(); ++i) {
            Bytes body = BodyOf(m_Rec.frames[i]);
            const size_t skip = m_Antenna ? 1 : 0;
            // Finish has the same code 0x22 as a program block but no data, so the size test is
            // what tells them apart.
            if (body.size() > skip + 1 && body[skip] == 0x22) {
                blocks.push_back(body);
            }
        }
        return blocks;
    }

    ManualClock m_Clock;
    std::unique_ptr<FlashImage> m_Image = std::make_unique<FlashImage>();
    std::unique_ptr<TimerHost> m_Timers;
    Recorder m_Rec;
    // Declared after the image, the timers and the recorder, and therefore destroyed before them.
    std::unique_ptr<BootSequence> m_Sequence;
    bool m_Antenna = false;
};

// 130 bytes make two full blocks and a rest of 2, so this run covers the short last block.
TEST_F(BootSequenceTest, AcuUpdateOf130Bytes) {
    Make(false, 130);
    m_Sequence->Start();
    ASSERT_EQ(m_Rec.frames.size(), 1u);
    EXPECT_EQ(m_Rec.frames[0], kAcuRequest);
    // The firmware answers after 200 ms: the bootloader is contacted 500 ms after the answer.
    m_Clock.Advance(200);
    Receive(kEntryAnswer);
    // The clock now stands at 699 ms, past the 500 ms that hold without an answer. This shows that
    // the answer restarted the wait.
    m_Clock.Advance(499);
    EXPECT_EQ(m_Rec.frames.size(), 1u);
    m_Clock.Advance(1);
    ASSERT_EQ(m_Rec.frames.size(), 2u);
    EXPECT_EQ(m_Rec.frames[1], kAcuBurst);
    Identify();
    ASSERT_EQ(m_Rec.frames.size(), 3u);
    EXPECT_EQ(m_Rec.frames[2], (Bytes{0x02, 0x21, 0, 0, 0, 0, 0xB3, 0xE9, 0x03}));
    Answer(0xA1);
    // The address answer already brought the first block. These three confirm the three blocks,
    // and the last of them brings finish: request, burst, address, three blocks and finish are 7
    // frames.
    Answer(0xA2);
    Answer(0xA2);
    Answer(0xA2);
    ASSERT_EQ(m_Rec.frames.size(), 7u);
    EXPECT_EQ(m_Rec.frames[6], (Bytes{0x02, 0x22, 0xE5, 0xD0, 0x03}));  // finish
    const std::vector<Bytes> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    for (size_t b = 0; b < 3; ++b) {
        const size_t length = b < 2 ? 64 : 2;
        ASSERT_EQ(blocks[b].size(), 1 + length);
        EXPECT_EQ(Bytes(blocks[b].begin() + 1, blocks[b].end()),
                  Bytes(m_Image->image.begin() + 64 * b, m_Image->image.begin() + 64 * b + length));
    }
    // The values are running totals, and the last one is the image size, not a multiple of 64.
    EXPECT_EQ(m_Rec.progress, (std::vector<int32_t>{64, 128, 130}));
    Answer(0xA2);
    // The accepted finish switches the receiver back to the application framing and sends the
    // start command at once.
    EXPECT_EQ(m_Sequence->Mode(), ReceiveMode::Application);
    ASSERT_EQ(m_Rec.frames.size(), 8u);
    EXPECT_EQ(BodyOf(m_Rec.frames[7]), (Bytes{0x18}));
    // The start answer is never judged; the step ends by the answer timer.
    Receive(Frame({0x98}));
    // One millisecond short of the limit and then the last one, which pins the time-out to exactly
    // 3000 ms. For a start command that was sent, this time-out is the successful end.
    m_Clock.Advance(2999);
    EXPECT_TRUE(m_Rec.finished.empty());
    m_Clock.Advance(1);
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{true});
    EXPECT_EQ(m_Rec.texts, (std::vector<std::string>{
                               "\r\n>> ACU Connecting... ", "done. \r\n>> ACU Update Start... ",
                               "\r\n>> Sending memory address... ", "done. ",
                               "\r\n>> Programming flash memory.....", "done. ",
                               "\r\n>> Starting application..... ", "done. "}));
    EXPECT_EQ(m_Rec.frames.size(), 8u);
}

TEST_F(BootSequenceTest, ALateFirmwareAnswerIsNotTakenForTheBootloaders) {
    // The firmware's answer arrives after the bootloader was contacted: passed over whole, and
    // the identification that follows it counts.
    Make(false, 130);
    StartToConnect();
    Receive(kEntryAnswer);
    EXPECT_EQ(m_Sequence->Step(), BootStep::Connect);
    EXPECT_TRUE(m_Rec.finished.empty());
    // Split across two receive events, too.
    Receive(Bytes(kEntryAnswer.begin(), kEntryAnswer.begin() + 4));
    Receive(Bytes(kEntryAnswer.begin() + 4, kEntryAnswer.end()));
    Identify();
    EXPECT_EQ(m_Sequence->Step(), BootStep::Address);
    // Anything else before the identification still fails the connect.
    Make(false, 130);
    StartToConnect();
    Receive({0x02, 'N', 'O', 'T', 'B', 'O', 'O', 'T', '!', 0x03});
    EXPECT_EQ(m_Rec.finished.back(), false);
}

TEST_F(BootSequenceTest, ALineWithARoundTripWaitsLongerAndSaysHowLongTheUpdateTakes) {
    m_Rec.roundTripMs = 700;
    Make(false, 130);
    m_Sequence->Start();
    // Three blocks and five other steps, each a round trip and at most 24 ms on the line.
    EXPECT_EQ(m_Rec.texts.front(),
              "\r\n>> Network line, round trip 700 ms: the update takes about 5 s. ");
    // No answer: the bootloader is contacted after 500 ms and one round trip.
    m_Clock.Advance(1199);
    EXPECT_EQ(m_Rec.frames.size(), 1u);
    m_Clock.Advance(1);
    ASSERT_EQ(m_Rec.frames.size(), 2u);
    EXPECT_EQ(m_Rec.frames[1], kAcuBurst);
    // Each answer may take a round trip longer than on a local line.
    m_Clock.Advance(3699);
    EXPECT_TRUE(m_Rec.finished.empty());
    m_Clock.Advance(1);
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});

    m_Rec.roundTripMs = 800;
    Make(false, 64 * 1024);
    m_Rec.texts.clear();
    m_Sequence->Start();
    // 1024 blocks and five steps at 824 ms: 847.9 s.
    EXPECT_EQ(m_Rec.texts.front(),
              "\r\n>> Network line, round trip 800 ms: the update takes about 14 min 7 s. ");
}

// 128 is an exact multiple of 64: two blocks must go out, with no empty third one before finish.
TEST_F(BootSequenceTest, AntennaUpdateOf128Bytes) {
    Make(true, 128);
    m_Sequence->Start();
    EXPECT_EQ(m_Rec.frames[0], kAntennaRequest);
    m_Clock.Advance(500);  // no firmware answer
    EXPECT_EQ(m_Rec.frames[1], kAntennaBurst);
    EXPECT_EQ(m_Rec.texts.back(), "\r\n>> Antenna Connecting.... ");
    Identify();
    EXPECT_EQ(m_Rec.texts.back(), "\r\n>> Sending memory address... ");
    EXPECT_EQ(m_Rec.frames[2], (Bytes{0x02, 0x01, 0x21, 0, 0, 0, 0, 0xE9, 0x55, 0x03}));
    Answer(0xA1);
    Answer(0xA2);
    Answer(0xA2);  // the second block was the last: finish follows
    ASSERT_EQ(m_Rec.frames.size(), 6u);
    EXPECT_EQ(BodyOf(m_Rec.frames[5]), (Bytes{0x01, 0x22}));
    const std::vector<Bytes> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    // Unit address, code and 64 data bytes make 66; the ACU blocks have no address byte.
    EXPECT_EQ(blocks[0].size(), 66u);
    EXPECT_EQ(blocks[1].size(), 66u);
    EXPECT_EQ(blocks[1][0], 0x01);
    EXPECT_EQ(blocks[1].back(), 0x7E);
    Answer(0xA2);
    EXPECT_EQ(BodyOf(m_Rec.frames[6]), (Bytes{0x00, 0x18}));  // start at address 0
    m_Clock.Advance(3000);
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{true});
    EXPECT_NE(m_Rec.log.find("done. \r\n>> Antenna Update Start... "), std::string::npos);

    // A second run in a row uses address 1 again.
    m_Rec.frames.clear();
    // The same sequence object is started again. With the frames cleared, index 2 is the address
    // frame once more, and it would show address 0 if the start command's address had stayed in
    // use.
    RunToAddress();
    EXPECT_EQ(BodyOf(m_Rec.frames[2]), (Bytes{0x01, 0x21, 0, 0, 0, 0}));
}

struct FailureCase {
    const char* name;
    BootStep step;                // where the unit goes wrong
    // An empty body has a meaning of its own: the unit answers with a frame whose CRC is wrong.
    std::optional<Bytes> answer;  // the body it answers, nothing for a time-out
    const char* text;             // the last log text
};

TEST_F(BootSequenceTest, EveryFailureStopsWithItsText) {
    const std::vector<FailureCase> cases = {
        {"address CRC", BootStep::Address, Bytes{}, "\r\n>> Address CRC error. "},
        {"address refused", BootStep::Address, Bytes{0x21}, "failed. "},
        {"address wrong answer", BootStep::Address, Bytes{0xA2}, "\r\n>> wrong answer: 162 \r\n"},
        {"address time-out", BootStep::Address, std::nullopt, "failed.  timeout. "},
        // At the second of the image's two blocks: its number and flash address follow.
        {"program CRC", BootStep::Program, Bytes{},
         "\r\n>> CRC error during flash programming. \r\n>> block 2 of 2 at flash address "
         "0x00040"},
        {"program refused", BootStep::Program, Bytes{0x22},
         "\r\n>> failed during flash programming.\r\n>> block 2 of 2 at flash address 0x00040"},
        {"program wrong answer", BootStep::Program, Bytes{0xA1},
         "\r\n>> wrong answer: 161 \r\n>> block 2 of 2 at flash address 0x00040"},
        {"program time-out", BootStep::Program, std::nullopt,
         "timeout during flash programming. \r\n>> block 2 of 2 at flash address 0x00040"},
        {"finish CRC", BootStep::Finish, Bytes{}, "\r\n>> CRC error during flash finish."},
        {"finish refused", BootStep::Finish, Bytes{0x22}, "\r\n>> failed during flash finish."},
        {"finish wrong answer", BootStep::Finish, Bytes{0x98}, "\r\n>> wrong answer: 152 \r\n"},
        {"finish time-out", BootStep::Finish, std::nullopt, "timeout during flash finish."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Rec = Recorder();
        Make(false, 100);
        if (c.step == BootStep::Address) {
            RunToAddress();
        } else if (c.step == BootStep::Program) {
            RunToProgram();
            Answer(0xA2);  // the first block
        } else {
            RunToFinish();
        }
        const size_t sent = m_Rec.frames.size();
        if (!c.answer) {
            m_Clock.Advance(2999);
            EXPECT_TRUE(m_Rec.finished.empty());
            m_Clock.Advance(1);
        } else if (c.answer->empty()) {
            Receive({0x02, 0xA2, 0x12, 0x34, 0x03});  // CRC does not match
        } else {
            Receive(Frame(*c.answer));
        }
        EXPECT_EQ(m_Rec.texts.back(), c.text);
        EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});
        EXPECT_EQ(m_Sequence->Step(), c.step);
        EXPECT_EQ(m_Sequence->Mode(), ReceiveMode::Bootloader);
        // Stopped: nothing more is sent, also not for a late positive answer.
        Answer(c.step == BootStep::Address ? 0xA1 : 0xA2);
        m_Clock.Advance(10000);
        EXPECT_EQ(m_Rec.frames.size(), sent);
        EXPECT_EQ(m_Rec.finished.size(), 1u);
    }
}

// A frame the line drops (output refused, link lost) has no answer: an answer that comes anyway,
// as from a unit that answers unasked, is ignored, and the step ends by its time-out as failed;
// a dropped start command too, since the application was never started.
TEST_F(BootSequenceTest, ADroppedFrameEndsItsStepByItsTimeOut) {
    const struct {
        BootStep step;
        uint8_t answer;
        const char* text;
    } cases[] = {
        {BootStep::Connect, 0, "failed.  timeout. "},
        {BootStep::Address, 0xA1, "failed.  timeout. "},
        {BootStep::Program, 0xA2,
         "timeout during flash programming. \r\n>> block 1 of 2 at flash address 0x00000"},
        {BootStep::Finish, 0xA2, "timeout during flash finish."},
        {BootStep::Start, 0x98, "failed. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        m_Rec = Recorder();
        Make(false, 100);
        // Up to the answer that makes the sequence send the step's frame, which the line drops.
        switch (c.step) {
            case BootStep::Connect:
                m_Rec.lineTakes = false;
                StartToConnect();
                break;
            case BootStep::Address:
                StartToConnect();
                m_Rec.lineTakes = false;
                Identify();
                break;
            case BootStep::Program:
                RunToAddress();
                m_Rec.lineTakes = false;
                Answer(0xA1);
                break;
            case BootStep::Finish:
                RunToProgram();
                Answer(0xA2);  // the second block is the last
                m_Rec.lineTakes = false;
                Answer(0xA2);
                break;
            case BootStep::Start:
                RunToFinish();
                m_Rec.lineTakes = false;
                Answer(0xA2);
                break;
        }
        ASSERT_EQ(m_Sequence->Step(), c.step);
        const size_t sent = m_Rec.frames.size();
        if (c.step == BootStep::Connect) {
            Identify();
        } else {
            Answer(c.answer);
        }
        EXPECT_EQ(m_Rec.frames.size(), sent);
        EXPECT_TRUE(m_Rec.finished.empty());
        m_Clock.Advance(3000);
        EXPECT_EQ(m_Rec.texts.back(), c.text);
        EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});
        EXPECT_EQ(m_Rec.frames.size(), sent);
    }
}

TEST_F(BootSequenceTest, ConnectFailures) {
    Make(false, 10);
    StartToConnect();
    // Differs from the expected word in the last letter only, so a comparison that stops early
    // would let it pass.
    Identify("TVROBOOX");
    EXPECT_EQ(m_Rec.texts.back(), "failed. ");
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});

    m_Rec = Recorder();
    // A failed run leaves the sequence fit for another Start, without building it anew.
    StartToConnect();
    Receive({0x02, 'T', 'V', 'R', 'O', 0x03});  // too short
    EXPECT_EQ(m_Rec.texts.back(), "failed. ");

    m_Rec = Recorder();
    StartToConnect();
    m_Clock.Advance(3000);
    EXPECT_EQ(m_Rec.texts,
              (std::vector<std::string>{"\r\n>> ACU Connecting... ", "failed.  timeout. "}));
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});

    // Anything after the eight bytes is not examined; a chosen word is compared.
    m_Rec = Recorder();
    Make(false, 10, "unit-7 B");
    StartToConnect();
    // The word may hold a space and a lower-case letter. The ETX ends the message even directly
    // after the 1B.
    Receive({0x02, 'u', 'n', 'i', 't', '-', '7', ' ', 'B', 'v', '1', 0x1B, 0x03});
    EXPECT_EQ(m_Sequence->Step(), BootStep::Address);
}

TEST_F(BootSequenceTest, AntennaAnswerFromAnotherAddress) {
    Make(true, 10);
    RunToAddress();
    // The logged number is the first byte of the body, here the address 2, and not the code 0xA1,
    // which would read 161.
    Receive(Frame({0x02, 0xA1}));
    EXPECT_EQ(m_Rec.texts,
              (std::vector<std::string>{
                  "\r\n>> Antenna Connecting.... ", "done. \r\n>> Antenna Update Start... ",
                  "\r\n>> Sending memory address... ", "\r\n>> address doesn't match.",
                  "\r\n>> wrong answer: 2 \r\n"}));
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});
}

TEST_F(BootSequenceTest, EntryAnswerRules) {
    Make(false, 10);
    // Outside an update the answer starts nothing.
    Receive(kEntryAnswer);
    // Long enough for a 500 ms wait to run out, had the answer started one.
    m_Clock.Advance(5000);
    EXPECT_TRUE(m_Rec.frames.empty());

    // LEN 4 with a checksum that fits LEN 4 is not the answer: contact after 500 ms from the
    // request, not from this frame.
    m_Sequence->Start();
    m_Clock.Advance(300);
    // The sum is right, 04+09+53+00+A0 = 0x100, but LEN says 4 for three payload bytes.
    Receive({0x10, 0x02, 0x04, 0x09, 0x53, 0x00, 0xA0, 0x10, 0x03});
    m_Clock.Advance(200);
    // 300 + 200 ms make the 500 ms since the request. Had the frame been accepted, the burst would
    // come only at 800 ms and there would be one frame here.
    EXPECT_EQ(m_Rec.frames.size(), 2u);

    // A repeated answer after the contact changes nothing.
    Identify();
    m_Sequence->OnBytes(kEntryAnswer.data(), kEntryAnswer.size());
    EXPECT_EQ(m_Sequence->Step(), BootStep::Address);
}

TEST_F(BootSequenceTest, IncompleteImageIsNotSent) {
    Make(false, 10);
    // The size stays at 10, so the flag alone must stop the start.
    m_Image->complete = false;
    m_Sequence->Start();
    m_Clock.Advance(5000);
    EXPECT_TRUE(m_Rec.frames.empty());
    EXPECT_EQ(m_Rec.texts, std::vector<std::string>{
                               "\r\n>> No complete flash image loaded: update not started. "});
    // A refused start also reports its end, so a caller waiting for Finished is not left hanging.
    EXPECT_EQ(m_Rec.finished, std::vector<bool>{false});
}

// The image changes under a running sequence (the window loads another file): the run goes on
// with the bytes, size and target it started with.
TEST_F(BootSequenceTest, ARunSendsTheImageItStartedWith) {
    const struct {
        const char* name;
        void (*change)(FlashImage&);
    } cases[] = {
        {"failed load",
         [](FlashImage& image) {
             image.image.fill(0);
             image.size = 0;
             image.complete = false;
         }},
        {"smaller image", [](FlashImage& image) { image.size = 10; }},
        {"larger image",
         [](FlashImage& image) {
             image.image.fill(0x5A);
             image.size = 1000;
         }},
        {"antenna image", [](FlashImage& image) { image.targetUnit = FlashImage::kUnitAntenna; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Rec = Recorder();
        Make(false, 200);
        // Copied before the change below, as the image itself no longer holds these bytes in some
        // of the cases.
        const Bytes started(m_Image->image.begin(), m_Image->image.begin() + 200);
        RunToProgram();
        // The first block is already out, so the change falls in the middle of the run, with three
        // of the four blocks still to come.
        c.change(*m_Image);
        // A failed run stays in the Program step, so the loop needs the second condition to end
        // then.
        while (m_Sequence->Step() == BootStep::Program && m_Rec.finished.empty()) {
            Answer(0xA2);
        }
        ASSERT_EQ(m_Sequence->Step(), BootStep::Finish);
        // Also covers the changed target: an antenna frame would begin with the address byte, 01
        // 22.
        EXPECT_EQ(BodyOf(m_Rec.frames.back()), Bytes{0x22});
        Bytes sent;
        for (const Bytes& block : Blocks()) {
            ASSERT_EQ(block[0], 0x22);
            sent.insert(sent.end(), block.begin() + 1, block.end());
        }
        EXPECT_EQ(sent, started);
        EXPECT_EQ(m_Rec.progress, (std::vector<int32_t>{64, 128, 192, 200}));
        Answer(0xA2);
        m_Clock.Advance(3000);
        EXPECT_EQ(m_Rec.finished, std::vector<bool>{true});
    }
}

TEST_F(BootSequenceTest, LongestFrame) {
    Make(true, 64);
    // Done before the run starts, since a run keeps the image it started with. The 0x7E at the end
    // is overwritten too.
    for (int i = 0; i < 64; ++i) {
        m_Image->image[i] = 0x1B;
    }
    RunToProgram();
    // Address, code, 64 data bytes and CRC, everything escapable escaped.
    EXPECT_LE(m_Rec.frames.back().size(), BootFrame::kMaxEncoded);
    // STX and ETX, address and code, 64 data bytes doubled to 128, and two CRC bytes give 134. It
    // is a lower bound because the CRC bytes may need escaping as well.
    EXPECT_GE(m_Rec.frames.back().size(), 2u + 2 + 128 + 2);
    EXPECT_EQ(BodyOf(m_Rec.frames.back()), Concat({0x01, 0x22}, Bytes(64, 0x1B)));
}

}  // namespace
}  // namespace orv
