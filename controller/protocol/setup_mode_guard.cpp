/*
 * Decides from the connection flag and ACU status alone; the connection is tested first, so a
 * disconnected operator gets no setup mode message.
 */
#include "controller/protocol/setup_mode_guard.h"

#include "controller/model/controller_data.h"

namespace orv {

bool PassesSetupModeGuard(const ControllerData& data, Prompts& prompts) {
    if (!data.connected) {
        return false;
    }
    if (data.acu_status.setup_mode || data.acu_status.antenna_state == kAntennaStateStopSetup) {
        return true;
    }
    prompts.MessageBox(kNotSetupModeMessage, Buttons::Ok, Icon::Exclamation);
    return false;
}

}  // namespace orv
