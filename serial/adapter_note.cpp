/*
 * Joins the maker, product and serial number of a port into one line, skipping the empty ones.
 */
#include "serial/adapter_note.h"

#include "serial/traffic_event.h"

namespace orv {
std::string AdapterNote(const PortDetails& details) {
    std::string parts;
    const auto add = [&parts](const std::string& prefix, const std::string& value) {
        if (!value.empty()) {
            // The separator depends on the text so far: product X and serial 7 without a maker
            // give "adapter X, serial 7".
            parts += (parts.empty() ? "" : ", ") + prefix + OneLineText(value);
        }
    };
    add("", details.maker);
    add("", details.product);
    add("serial ", details.serialNumber);
    return parts.empty() ? parts : "adapter " + parts;
}

}  // namespace orv
