// What came of opening a port, with one text for the operator per cause. Every backend (the
// serial devices of each system, the network ports) reports through it.
#pragma once

#include <string>
#include <system_error>

namespace orv {

enum class PortOpenCause {
    Opened,
    NotFound,        // no device by that name
    Busy,            // another program uses it exclusively or holds its lock
    InUse,           // another program has it open (named in the result)
    Permission,      // this user may not open it
    NotSerial,       // it is not a serial device
    OwnTerminal,     // it is the terminal this program runs in
    BadNetworkName,  // a network port's name that is not rfc2217://HOST:PORT or socket://HOST:PORT
    NetworkRefused,  // nothing accepts a connection at the address
    NoSuchHost,      // the host name is not known
    TimedOut,        // the host did not answer in time (the connection or the line's set-up)
    ServerRefused,   // the server took the connection and refused the line (why: refusal)
    Cancelled,       // the open was stopped before it ended (network/network_open_cancel.h)
    Other,           // the system's own error (systemError)
};

struct PortOpenResult {
    PortOpenCause cause = PortOpenCause::Opened;
    std::error_code systemError;  // Other: the system's code, in its own category
    // InUse: the port by its short name, and the program that has it open.
    std::string portName;
    std::string holderProgram;
    long holderPid = 0;
    // The network causes: the server as named (HOST:PORT; the HOST alone for NoSuchHost).
    std::string address;
    // ServerRefused: the server's own words, or what it did instead of setting up the line.
    std::string refusal;

    bool Opened() const { return cause == PortOpenCause::Opened; }

    static PortOpenResult Failed(PortOpenCause cause);
    static PortOpenResult System(std::error_code error);
    static PortOpenResult HeldBy(std::string portName, std::string program, long pid);
    static PortOpenResult Network(PortOpenCause cause, std::string address,
                                  std::string refusal = {});
};

// The line for the operator: why the port could not be opened ("" for an opened port). The
// system's own errors give the system's text.
std::string PortOpenText(const PortOpenResult& result);

}  // namespace orv
