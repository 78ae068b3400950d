// The USB adapter behind a port as the traffic log's header names it: "adapter MAKER, PRODUCT,
// serial NUMBER" with the parts the port's details know, "" when they know none. The strings
// come from the device itself: control characters become '?', so that the header stays one
// line whatever a device says.
#pragma once

#include <string>

#include "serial/port_details.h"

namespace orv {

std::string AdapterNote(const PortDetails& details);

}  // namespace orv
