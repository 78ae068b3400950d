/*
 * Turns a port's details into the texts the operator sees, and picks the name that identifies the
 * port between runs. The tooltip is built line by line through two helpers that drop empty values,
 * so a port with only a path gives a single line.
 */
#include "serial/port_details.h"

namespace orv {

namespace {

constexpr int kBestLatencyMs = 1;

void AddLine(std::string& text, const std::string& line) {
    if (line.empty()) {
        return;
    }
    // The break goes before each line but the first, so the text never ends with one.
    if (!text.empty()) {
        text += '\n';
    }
    text += line;
}

void AddField(std::string& text, const char* label, const std::string& value) {
    if (!value.empty()) {
        AddLine(text, std::string(label) + value);
    }
}

}  // namespace

std::string StablePortIdentity(const PortDetails& details) {
    return details.byIdPath.empty() ? details.path : details.byIdPath;
}

std::string ShortPortName(const std::string& portName) {
    const size_t slash = portName.find_last_of('/');
    return slash == std::string::npos ? portName : portName.substr(slash + 1);
}

std::string PortToolTip(const PortDetails& details) {
    std::string text = details.path;
    if (!details.linkTarget.empty() && details.linkTarget != details.path) {
        text += " -> " + details.linkTarget;
    }
    AddField(text, "Maker: ", details.maker);
    AddField(text, "Product: ", details.product);
    AddField(text, "Serial number: ", details.serialNumber);
    AddLine(text, LatencyNote(details));
    return text;
}

std::string LatencyNote(const PortDetails& details) {
    // Also covers -1, the value when there is no latency timer.
    if (details.latencyTimerMs <= kBestLatencyMs) {
        return {};
    }
    return "USB latency timer " + std::to_string(details.latencyTimerMs) +
           " ms: polling and flashing are slower (each ms adds 16 s to a 1 MiB flash). Set it to "
           "1 ms: echo 1 | sudo tee " +
           details.latencyTimerPath;
}

}  // namespace orv
