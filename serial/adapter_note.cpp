#include "serial/adapter_note.h"

namespace orv {
namespace {

std::string OneLine(const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return line;
}

}  // namespace

std::string AdapterNote(const PortDetails& details) {
    std::string parts;
    const auto add = [&parts](const std::string& prefix, const std::string& value) {
        if (!value.empty()) {
            parts += (parts.empty() ? "" : ", ") + prefix + OneLine(value);
        }
    };
    add("", details.maker);
    add("", details.product);
    add("serial ", details.serialNumber);
    return parts.empty() ? parts : "adapter " + parts;
}

}  // namespace orv
