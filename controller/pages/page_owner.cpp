/*
 * Lets a page reach the setup-mode guard, the range check and the guarded send through its owner
 * alone.
 */
#include "controller/pages/page_owner.h"

#include "controller/protocol/guarded_send.h"
#include "controller/protocol/setup_mode_guard.h"

namespace orv {

bool PassesSetupModeGuard(PageOwner& owner) {
    return PassesSetupModeGuard(owner.Data(), owner.OperatorPrompts());
}

bool TypedValuesFit(PageOwner& owner, std::initializer_list<TypedValue> values) {
    // Shows one message at most, for the first misfit, and the caller must then stop before
    // storing anything.
    if (const std::optional<std::string> message = OutOfRangeMessage(values)) {
        owner.OperatorPrompts().MessageBox(*message, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    return true;
}

void SendPageCommand(PageOwner& owner, uint8_t code) {
    SendGuarded(owner.Actions(), code, kPageCommandPeriodMs);
}

}  // namespace orv
