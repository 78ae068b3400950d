/*
 * Splits a Telnet byte stream into line data and replies, and builds the bytes that go the other
 * way. Receive runs each byte through a state machine kept in members, so a sequence cut between
 * two calls resumes in the next. Command picks the state after an IAC, Negotiate answers option
 * requests, and EndSubnegotiation stores com port answers in m_Answers. Greeting and Negotiate
 * share the m_Us and m_Them tables, which match requests to answers whichever side speaks first.
 * SettingsMismatch is meaningful only once the answers to LineSettings have passed through
 * Receive.
 */
#include "serial/network/telnet_stream.h"

#include <initializer_list>

namespace orv {

namespace {

constexpr uint8_t kIac = 255;
constexpr uint8_t kDont = 254;
constexpr uint8_t kDo = 253;
constexpr uint8_t kWont = 252;
constexpr uint8_t kWill = 251;
constexpr uint8_t kSb = 250;
constexpr uint8_t kSe = 240;

constexpr uint8_t kBinary = 0;
constexpr uint8_t kSuppressGoAhead = 3;

// COM-PORT-OPTION commands from the client; the server answers each with the code + 100.
constexpr uint8_t kSetBaudRate = 1;
constexpr uint8_t kSetDataSize = 2;
constexpr uint8_t kSetParity = 3;
constexpr uint8_t kSetStopSize = 4;
constexpr uint8_t kServerAnswer = 100;
constexpr uint8_t kParityNone = 1;
constexpr uint8_t kStopSizeOne = 1;

// One byte at a time: GCC 12 at -O3 warns falsely of an overflow in an initializer-list insert.
void Append(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
        out.push_back(byte);
    }
}

void Request(std::vector<uint8_t>& out, uint8_t verb, uint8_t option) {
    Append(out, {kIac, verb, option});
}

// Only the value goes through Escape: a 255 in it would otherwise read as the start of the closing
// IAC SE, while the framing bytes must stay single to be seen as commands.
void ComPortCommand(std::vector<uint8_t>& out, uint8_t command, const std::vector<uint8_t>& value) {
    Append(out, {kIac, kSb, TelnetStream::kComPortOption, command});
    TelnetStream::Escape(value.data(), value.size(), out);
    Append(out, {kIac, kSe});
}

}  // namespace

TelnetStream::TelnetStream(bool comPortControl) : m_ComPortControl(comPortControl) {}

// Decides which DO requests are agreed to. Without com port control a DO 44 fails here, and
// Negotiate answers it with WONT.
bool TelnetStream::WeMayEnable(uint8_t option) const {
    return option == kBinary || option == kSuppressGoAhead ||
           (m_ComPortControl && option == kComPortOption);
}

// Com port control is performed by the client side alone, so a WILL 44 from the server gets DONT.
bool TelnetStream::TheyMayEnable(uint8_t option) {
    return option == kBinary || option == kSuppressGoAhead;
}

std::vector<uint8_t> TelnetStream::Greeting() {
    std::vector<uint8_t> out;
    // Options the server has asked for already were agreed to in the answers to it.
    for (const uint8_t option : {kBinary, kSuppressGoAhead, kComPortOption}) {
        if (WeMayEnable(option) && !m_Us[option].enabled) {
            // Lets Negotiate recognise the server's next DO or DONT for this option as the answer,
            // which needs no reply.
            m_Us[option].asked = true;
            Request(out, kWill, option);
        }
    }
    for (const uint8_t option : {kBinary, kSuppressGoAhead}) {
        // If the server's WILL 0 came before the greeting, Negotiate has already replied DO 0 and
        // set enabled, so a second DO 0 is not sent.
        if (m_Them[option].enabled) {
            continue;
        }
        m_Them[option].asked = true;
        Request(out, kDo, option);
    }
    return out;
}

void TelnetStream::Escape(const uint8_t* bytes, size_t size, std::vector<uint8_t>& wire) {
    for (size_t i = 0; i < size; ++i) {
        wire.push_back(bytes[i]);
        if (bytes[i] == kIac) {
            wire.push_back(kIac);
        }
    }
}

// The rules of RFC 1143 reduced to what a client that asks once needs: an answer to our own
// request is taken without a reply; a request of the server is agreed to or refused once for
// each change, so that two sides cannot loop.
void TelnetStream::Negotiate(uint8_t verb, uint8_t option, std::vector<uint8_t>& replies) {
    const bool aboutUs = verb == kDo || verb == kDont;
    // DO and DONT concern what this side performs, WILL and WONT what the server performs, so an
    // option can be on in one direction and off in the other. A uint8_t index cannot leave the 256
    // entries.
    OptionState& state = aboutUs ? m_Us[option] : m_Them[option];
    const bool enable = verb == kDo || verb == kWill;
    const bool allowed = aboutUs ? WeMayEnable(option) : TheyMayEnable(option);
    // Copied before the clear because the branches below still need it. After the clear, the next
    // verb for this option counts as the server's own request unless Greeting asks again.
    const bool asked = state.asked;
    state.asked = false;
    if (enable && allowed) {
        // A DO for an option already enabled changes nothing and gets no reply; answering it could
        // keep both sides talking forever.
        if (!state.enabled && !asked) {
            Request(replies, aboutUs ? kWill : kDo, option);
        }
        state.enabled = true;
        return;
    }
    if (enable) {
        Request(replies, aboutUs ? kWont : kDont, option);
        return;
    }
    if (aboutUs && option == kComPortOption) {
        m_ComPortRefused = true;
    }
    // A DONT for an enabled option is confirmed with one WONT; a repeat finds enabled false and
    // stays unanswered.
    if (state.enabled && !asked) {
        Request(replies, aboutUs ? kWont : kDont, option);
    }
    state.enabled = false;
}

void TelnetStream::EndSubnegotiation() {
    // The size test comes first, since an empty or one-byte subnegotiation has no command byte to
    // read.
    const bool comPort = !m_SubOverflow && m_Sub.size() >= 2 && m_Sub[0] == kComPortOption;
    if (comPort) {
        const uint8_t command = m_Sub[1];
        const size_t valueSize = m_Sub.size() - 2;
        const uint8_t* value = m_Sub.data() + 2;
        if (command == kServerAnswer + kSetBaudRate && valueSize == 4) {
            // The value is big-endian: 0, 0, 225, 0 gives 225 * 256 = 57600. The casts keep the
            // shifts unsigned, as a first byte of 128 or more would overflow an int.
            m_Answers.baud = static_cast<uint32_t>(value[0]) << 24 |
                             static_cast<uint32_t>(value[1]) << 16 |
                             static_cast<uint32_t>(value[2]) << 8 | value[3];
        } else if (valueSize == 1 && command == kServerAnswer + kSetDataSize) {
            m_Answers.dataSize = value[0];
        } else if (valueSize == 1 && command == kServerAnswer + kSetParity) {
            m_Answers.parity = value[0];
        } else if (valueSize == 1 && command == kServerAnswer + kSetStopSize) {
            m_Answers.stopSize = value[0];
        }
    }
    m_Sub.clear();
    m_SubOverflow = false;
}

void TelnetStream::Command(uint8_t byte, std::vector<uint8_t>& data) {
    // A doubled IAC stands for one data byte of 255, the reverse of Escape.
    if (byte == kIac) {
        data.push_back(kIac);
        m_State = State::Data;
    } else if (byte == kWill || byte == kWont || byte == kDo || byte == kDont) {
        m_Verb = byte;
        m_State = State::Option;
    } else if (byte == kSb) {
        m_Sub.clear();
        m_SubOverflow = false;
        m_State = State::Sub;
    } else {
        m_State = State::Data;  // NOP, GA, DM and the other commands: nothing to do
    }
}

void TelnetStream::Receive(const uint8_t* bytes, size_t size, std::vector<uint8_t>& data,
                           std::vector<uint8_t>& replies) {
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = bytes[i];
        switch (m_State) {
            case State::Data:
                if (byte == kIac) {
                    m_State = State::Iac;
                } else {
                    data.push_back(byte);
                }
                break;
            case State::Iac:
                Command(byte, data);
                break;
            case State::Option:
                Negotiate(m_Verb, byte, replies);
                m_State = State::Data;
                break;
            case State::Sub:
                if (byte == kIac) {
                    m_State = State::SubIac;
                } else if (m_Sub.size() < kMaxSubnegotiation) {
                    m_Sub.push_back(byte);
                } else {
                    // The limit counts the option and command bytes too, so the 65th byte sets
                    // this flag. EndSubnegotiation then ignores the whole content, and a cut value
                    // is not taken for an answer.
                    m_SubOverflow = true;
                }
                break;
            case State::SubIac:
                if (byte == kIac) {
                    if (m_Sub.size() < kMaxSubnegotiation) {
                        m_Sub.push_back(kIac);
                    } else {
                        m_SubOverflow = true;
                    }
                    m_State = State::Sub;
                } else if (byte == kSe) {
                    EndSubnegotiation();
                    m_State = State::Data;
                } else {
                    // A command inside an unfinished subnegotiation ends it unread.
                    m_Sub.clear();
                    m_SubOverflow = false;
                    // The byte is handled as if it followed an IAC in plain data, so a WILL here
                    // still leads to its option byte and an SB starts a new subnegotiation.
                    Command(byte, data);
                }
                break;
        }
    }
}

std::vector<uint8_t> TelnetStream::LineSettings(uint32_t baud) {
    std::vector<uint8_t> out;
    // For 57600 this command is 255 250 44 1, then 0 0 225 0, then 255 240; the server's answer
    // carries command 101.
    ComPortCommand(out, kSetBaudRate,
                   {static_cast<uint8_t>(baud >> 24), static_cast<uint8_t>(baud >> 16),
                    static_cast<uint8_t>(baud >> 8), static_cast<uint8_t>(baud)});
    ComPortCommand(out, kSetDataSize, {8});
    ComPortCommand(out, kSetParity, {kParityNone});
    ComPortCommand(out, kSetStopSize, {kStopSizeOne});
    return out;
}

std::string TelnetStream::SettingsMismatch(uint32_t baud) const {
    // All four answers must be present before the comparisons below, which dereference the
    // optionals.
    if (!m_Answers.baud || !m_Answers.dataSize || !m_Answers.parity || !m_Answers.stopSize) {
        return "it did not confirm the line settings";
    }
    if (*m_Answers.baud != baud) {
        return "it set the line to " + std::to_string(*m_Answers.baud) + " baud";
    }
    if (*m_Answers.dataSize != 8 || *m_Answers.parity != kParityNone ||
        *m_Answers.stopSize != kStopSizeOne) {
        return "it refused 8 data bits, no parity, one stop bit";
    }
    return {};
}

}  // namespace orv
