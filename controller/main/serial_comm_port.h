// The program's port: ControllerPort on the serial link's SerialComm.
#pragma once

#include <memory>

#include "controller/main/controller_port.h"

namespace orv {

std::unique_ptr<ControllerPort> MakeSerialCommPort(PortEvents events);

}  // namespace orv
