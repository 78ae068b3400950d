// The client side of a Telnet connection that carries a serial line: line data in both
// directions with the IAC byte doubled, the option negotiation (binary transmission and
// suppress-go-ahead accepted, for an 8-bit clean line; with com port control, the COM-PORT-OPTION
// requested; every other option refused), and the com port control commands that set the
// server's line and the server's answers to them. Pure logic: bytes in, bytes out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// The server's answers to the line settings it was sent (each the value it now uses).
struct LineSettingsAnswers {
    std::optional<uint32_t> baud;
    std::optional<uint8_t> dataSize;
    std::optional<uint8_t> parity;
    std::optional<uint8_t> stopSize;
};

class TelnetStream {
  public:
    // `comPortControl`: ask for the COM-PORT-OPTION (an RFC 2217 server); else plain Telnet.
    explicit TelnetStream(bool comPortControl);

    // The client's option requests: those the server has not asked for already.
    std::vector<uint8_t> Greeting();
    // Takes bytes received from the server: line data is appended to `data`, what must be sent
    // back (answers to the server's option requests) to `replies`. Any byte sequence is safe;
    // a subnegotiation longer than kMaxSubnegotiation is dropped.
    void Receive(const uint8_t* bytes, size_t size, std::vector<uint8_t>& data,
                 std::vector<uint8_t>& replies);
    // Appends line data as it goes on the wire (IAC doubled).
    static void Escape(const uint8_t* bytes, size_t size, std::vector<uint8_t>& wire);

    // The server agreed to com port control (answered our WILL with DO).
    bool ComPortAccepted() const { return m_Us[kComPortOption].enabled; }
    // The server refused com port control (answered with DONT).
    bool ComPortRefused() const { return m_ComPortRefused; }
    // The commands that set the server's line to `baud` 8N1 (SET-BAUDRATE, SET-DATASIZE,
    // SET-PARITY, SET-STOPSIZE).
    static std::vector<uint8_t> LineSettings(uint32_t baud);
    const LineSettingsAnswers& Answers() const { return m_Answers; }
    // Empty when the server answered every setting with the value asked for `baud` 8N1; else
    // what is missing or different, for the operator.
    std::string SettingsMismatch(uint32_t baud) const;

    static constexpr size_t kMaxSubnegotiation = 64;
    static constexpr uint8_t kComPortOption = 44;

  private:
    struct OptionState {
        bool enabled = false;
        bool asked = false;  // we sent a request and wait for its answer
    };
    enum class State { Data, Iac, Option, Sub, SubIac };

    // The byte after an IAC outside a subnegotiation, or one that ends a subnegotiation early.
    void Command(uint8_t byte, std::vector<uint8_t>& data);
    void Negotiate(uint8_t verb, uint8_t option, std::vector<uint8_t>& replies);
    void EndSubnegotiation();
    bool WeMayEnable(uint8_t option) const;
    static bool TheyMayEnable(uint8_t option);

    bool m_ComPortControl;
    bool m_ComPortRefused = false;
    State m_State = State::Data;
    uint8_t m_Verb = 0;
    std::vector<uint8_t> m_Sub;
    bool m_SubOverflow = false;
    std::array<OptionState, 256> m_Us{};    // options this side performs
    std::array<OptionState, 256> m_Them{};  // options the server performs
    LineSettingsAnswers m_Answers;
};

}  // namespace orv
