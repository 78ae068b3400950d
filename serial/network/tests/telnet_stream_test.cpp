// The Telnet side of an RFC 2217 line, against byte sequences written out from RFC 854, RFC 855
// and RFC 2217.
#include "serial/network/telnet_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr uint8_t BINARY = 0, ECHO_ = 1, SGA = 3, COM_PORT = 44, NAWS = 31;

struct Received {
    Bytes data;
    Bytes replies;
};

Received Feed(TelnetStream& stream, const Bytes& bytes) {
    Received out;
    stream.Receive(bytes.data(), bytes.size(), out.data, out.replies);
    return out;
}

TEST(TelnetStream, GreetingAsksForAnEightBitLineAndPortControl) {
    TelnetStream stream(true);
    EXPECT_EQ(stream.Greeting(), (Bytes{IAC, WILL, BINARY, IAC, WILL, SGA, IAC, WILL, COM_PORT, IAC,
                                        DO, BINARY, IAC, DO, SGA}));
    TelnetStream raw(false);
    EXPECT_EQ(raw.Greeting(),
              (Bytes{IAC, WILL, BINARY, IAC, WILL, SGA, IAC, DO, BINARY, IAC, DO, SGA}));
}

TEST(TelnetStream, WhatTheServerAskedForFirstIsNotAskedForAgain) {
    // A server that speaks first, as Debian's ser2net does.
    TelnetStream stream(true);
    const Received got =
        Feed(stream, {IAC,   WILL, SGA, IAC,    DO,  SGA,  IAC,    WILL, ECHO_, IAC,     DONT,
                      ECHO_, IAC,  DO,  BINARY, IAC, WILL, BINARY, IAC,  DO,    COM_PORT});
    EXPECT_EQ(got.replies, (Bytes{IAC, DO, SGA, IAC, WILL, SGA, IAC, DONT, ECHO_, IAC, WILL, BINARY,
                                  IAC, DO, BINARY, IAC, WILL, COM_PORT}));
    EXPECT_TRUE(stream.ComPortAccepted());
    EXPECT_TRUE(stream.Greeting().empty());
}

TEST(TelnetStream, LineSettingsAre57600EightNoneOne) {
    // SET-BAUDRATE 57600 = 0x0000E100, SET-DATASIZE 8, SET-PARITY NONE (1), SET-STOPSIZE 1.
    EXPECT_EQ(TelnetStream::LineSettings(57600),
              (Bytes{IAC, SB, COM_PORT, 1, 0x00, 0x00, 0xE1, 0x00, IAC, SE,  //
                     IAC, SB, COM_PORT, 2, 8,    IAC,  SE,                   //
                     IAC, SB, COM_PORT, 3, 1,    IAC,  SE,                   //
                     IAC, SB, COM_PORT, 4, 1,    IAC,  SE}));
    // A value byte 255 is doubled inside a subnegotiation: 0x0001FFFF baud.
    const Bytes odd = TelnetStream::LineSettings(0x1FFFF);
    EXPECT_EQ(Bytes(odd.begin(), odd.begin() + 12),
              (Bytes{IAC, SB, COM_PORT, 1, 0x00, 0x01, IAC, IAC, IAC, IAC, IAC, SE}));
}

TEST(TelnetStream, LineDataIsTransparentBothWays) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) {
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    Bytes wire;
    TelnetStream::Escape(all.data(), all.size(), wire);
    ASSERT_EQ(wire.size(), 257u);
    EXPECT_EQ(wire[255], IAC);
    EXPECT_EQ(wire[256], IAC);

    // Received one byte at a time, so that every state sees a chunk boundary.
    TelnetStream stream(true);
    Received got;
    for (const uint8_t byte : wire) {
        stream.Receive(&byte, 1, got.data, got.replies);
    }
    EXPECT_EQ(got.data, all);
    EXPECT_TRUE(got.replies.empty());
}

TEST(TelnetStream, AnswersTheServersRequestsOnceAndRefusesOthers) {
    TelnetStream stream(true);
    stream.Greeting();
    struct Case {
        Bytes in;
        Bytes reply;
    };
    const Case cases[] = {
        // Answers to our own requests need no reply.
        {{IAC, DO, BINARY, IAC, WILL, BINARY, IAC, DO, SGA, IAC, WILL, SGA}, {}},
        // Options we do not do are refused.
        {{IAC, DO, ECHO_}, {IAC, WONT, ECHO_}},
        {{IAC, DO, NAWS}, {IAC, WONT, NAWS}},
        {{IAC, WILL, ECHO_}, {IAC, DONT, ECHO_}},
        // Turning off what is off needs no answer; a repeated agreement neither.
        {{IAC, WONT, ECHO_, IAC, DONT, NAWS}, {}},
        {{IAC, DO, BINARY}, {}},
        // Turning off what is on is acknowledged once.
        {{IAC, WONT, SGA}, {IAC, DONT, SGA}},
        {{IAC, WONT, SGA}, {}},
        // Asked for again by the server: agreed.
        {{IAC, WILL, SGA}, {IAC, DO, SGA}},
        // Commands without options (NOP, GA, AYT) and a stray SE are passed over.
        {{IAC, 241, 'a', IAC, 249, 'b', IAC, 246, IAC, SE}, {}},
    };
    for (const Case& c : cases) {
        const Received got = Feed(stream, c.in);
        EXPECT_EQ(got.replies, c.reply);
    }
    EXPECT_TRUE(stream.ComPortAccepted() == false);
    EXPECT_TRUE(Feed(stream, {IAC, DO, COM_PORT}).replies.empty());
    EXPECT_TRUE(stream.ComPortAccepted());
}

TEST(TelnetStream, PlainTelnetRefusesPortControl) {
    TelnetStream stream(false);
    stream.Greeting();
    EXPECT_EQ(Feed(stream, {IAC, DO, COM_PORT}).replies, (Bytes{IAC, WONT, COM_PORT}));
    EXPECT_FALSE(stream.ComPortAccepted());
}

TEST(TelnetStream, AServerThatRefusesPortControlIsSeen) {
    TelnetStream stream(true);
    stream.Greeting();
    EXPECT_TRUE(Feed(stream, {IAC, DONT, COM_PORT}).replies.empty());
    EXPECT_TRUE(stream.ComPortRefused());
}

TEST(TelnetStream, ReadsTheServersAnswersToTheLineSettings) {
    TelnetStream stream(true);
    stream.Greeting();
    const Received got =
        Feed(stream, {'x', IAC, SB,       COM_PORT, 101,      0,   0,  0xE1, 0,  IAC,
                      SE,  'y', IAC,      SB,       COM_PORT, 102, 8,  IAC,  SE,  //
                      IAC, SB,  COM_PORT, 103,      1,        IAC, SE,            //
                      IAC, SB,  COM_PORT, 107,      0x30,     IAC, SE});
    EXPECT_EQ(got.data, (Bytes{'x', 'y'}));
    EXPECT_EQ(stream.SettingsMismatch(57600), "it did not confirm the line settings");
    Feed(stream, {IAC, SB, COM_PORT, 104, 1, IAC, SE});
    EXPECT_EQ(stream.SettingsMismatch(57600), "");
    EXPECT_EQ(stream.SettingsMismatch(9600), "it set the line to 57600 baud");

    TelnetStream odd(true);
    Feed(odd, {IAC, SB,       COM_PORT, 101, 0,        0,   0xE1, 0,   IAC,      SE,  IAC,
               SB,  COM_PORT, 102,      7,   IAC,      SE,  IAC,  SB,  COM_PORT, 103, 1,
               IAC, SE,       IAC,      SB,  COM_PORT, 104, 1,    IAC, SE});
    EXPECT_EQ(odd.SettingsMismatch(57600), "it refused 8 data bits, no parity, one stop bit");
}

TEST(TelnetStream, HostileSubnegotiationsCostNothing) {
    TelnetStream stream(true);
    Bytes flood = {IAC, SB, COM_PORT, 101};
    flood.insert(flood.end(), 100000, 0x11);
    flood.insert(flood.end(), {IAC, SE, 'k'});
    // An overlong answer is dropped, not taken; a subnegotiation cut by a command ends there.
    Received got = Feed(stream, flood);
    EXPECT_EQ(got.data, (Bytes{'k'}));
    EXPECT_FALSE(stream.Answers().baud);
    got = Feed(stream, {IAC, SB, COM_PORT, 102, 8, IAC, DO, NAWS, 'z'});
    EXPECT_EQ(got.data, (Bytes{'z'}));
    EXPECT_EQ(got.replies, (Bytes{IAC, WONT, NAWS}));
    EXPECT_FALSE(stream.Answers().dataSize);
    // A doubled IAC inside a subnegotiation is one value byte.
    Feed(stream, {IAC, SB, COM_PORT, 101, 0, 1, IAC, IAC, IAC, IAC, IAC, SE});
    EXPECT_EQ(stream.Answers().baud, 0x1FFFFu);
}

}  // namespace
}  // namespace orv
