#include "serial/port_open_result.h"

#include <utility>

namespace orv {

PortOpenResult PortOpenResult::Failed(PortOpenCause cause) {
    PortOpenResult result;
    result.cause = cause;
    return result;
}

PortOpenResult PortOpenResult::System(std::error_code error) {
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

namespace {

// The system's text as a sentence: its own line end and full stop (Windows gives both) replaced
// by one full stop.
std::string SystemText(const std::error_code& error) {
    std::string text = error.message();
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
            return result.portName + " is also open in " + result.holderProgram + " (PID " +
                   std::to_string(result.holderPid) + "): close it first";
        case PortOpenCause::Permission:
            return "Permission denied: the user must be in the group that owns the device, "
                   "usually dialout (sudo usermod -aG dialout USER), then log in again.";
        case PortOpenCause::NotSerial:
            return "Not a serial device.";
        case PortOpenCause::OwnTerminal:
            return "This is the terminal the program runs in, not a serial port.";
        case PortOpenCause::NetworkRefused:
            return "Connection refused: nothing accepts connections at that address.";
        case PortOpenCause::NoSuchHost:
            return "No such host.";
        case PortOpenCause::TimedOut:
            return "Timed out: the host did not answer.";
        case PortOpenCause::Other:
            break;
    }
    return SystemText(result.systemError);
}

}  // namespace orv
