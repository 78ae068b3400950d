/*
 * Builds the outcome of opening a port and turns it into the operator's line. The other factories
 * start from Failed and add the fields that the text for their cause uses. PortOpenText chooses by
 * cause alone and then reads those fields, so cause and fields have to be set together.
 */
#include "serial/port_open_result.h"

#include <utility>

#include "serial/network/network_address.h"

namespace orv {

// Enough for causes whose text needs no details; the remaining fields keep their empty defaults.
PortOpenResult PortOpenResult::Failed(PortOpenCause cause) {
    PortOpenResult result;
    result.cause = cause;
    return result;
}

PortOpenResult PortOpenResult::System(std::error_code error) {
    // Other is the one cause for which PortOpenText reads systemError.
    PortOpenResult result = Failed(PortOpenCause::Other);
    result.systemError = error;
    return result;
}

PortOpenResult PortOpenResult::HeldBy(std::string portName, std::string program, long pid) {
    PortOpenResult result = Failed(PortOpenCause::InUse);
    result.portName = std::move(portName);
    result.holderProgram = std::move(program);
    result.holderPid = pid;
    return result;
}

PortOpenResult PortOpenResult::Network(PortOpenCause cause, std::string address,
                                       std::string refusal) {
    PortOpenResult result = Failed(cause);
    result.address = std::move(address);
    result.refusal = std::move(refusal);
    return result;
}

namespace {

// The system's text as a sentence: its own line end and full stop (Windows gives both) replaced
// by one full stop.
std::string SystemText(const std::error_code& error) {
    std::string text = error.message();
    // "Access is denied.\r\n" loses its line end and stop here and gets one stop back below. The
    // check for empty text comes first because back() needs a character.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text + ".";
}

}  // namespace

std::string PortOpenText(const PortOpenResult& result) {
    switch (result.cause) {
        case PortOpenCause::Opened:
            return {};
        case PortOpenCause::NotFound:
            return "No such device.";
        case PortOpenCause::Busy:
            return "Busy: in use by another program.";
        case PortOpenCause::InUse:
            // Uses all three fields HeldBy fills, as in "ttyUSB0 is also open in logger (PID
            // 4321): close it first".
            return result.portName + " is also open in " + result.holderProgram + " (PID " +
                   std::to_string(result.holderPid) + "): close it first";
        case PortOpenCause::Permission:
            return "Permission denied: the user must be in the group that owns the device, "
                   "usually dialout (sudo usermod -aG dialout USER), then log in again.";
        case PortOpenCause::NotSerial:
            return "Not a serial device.";
        case PortOpenCause::OwnTerminal:
            return "This is the terminal the program runs in, not a serial port.";
        case PortOpenCause::BadNetworkName:
            return "Not a network port: name it rfc2217://HOST:PORT or socket://HOST:PORT.";
        case PortOpenCause::NetworkRefused:
            // The address is empty when the result came from Failed instead of Network; the
            // general sentence then avoids "refused by ." with no name in it.
            return result.address.empty()
                       ? "Connection refused: nothing accepts connections at that address."
                       : "Connection refused by " + result.address + ".";
        case PortOpenCause::NoSuchHost:
            return result.address.empty() ? "No such host."
                                          : "No such host: " + result.address + ".";
        case PortOpenCause::TimedOut:
            // The seconds are worked out from kNetworkOpenBoundMs, so the sentence follows a
            // change of that constant.
            return result.address.empty() ? "Timed out: the host did not answer."
                                          : "No answer from " + result.address + " in " +
                                                std::to_string(kNetworkOpenBoundMs / 1000) + " s.";
        case PortOpenCause::ServerRefused:
            // There is no general wording here: this cause needs both the address and the refusal,
            // the latter being an optional argument of Network.
            return result.address + " refused the line: " + result.refusal + ".";
        case PortOpenCause::Cancelled:
            return "The connection was stopped before it was made.";
        // Leaves the switch for the system's text below. As there is no default label, compilers
        // can warn when a new cause has no case.
        case PortOpenCause::Other:
            break;
    }
    return SystemText(result.systemError);
}

}  // namespace orv
