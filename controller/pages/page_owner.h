// What a page reaches through the main window that owns it: the controller's data, the
// window-side actions (requests, timers, indicators, the other pages' displays), the operator's
// prompts and the few main-window operations that page buttons start.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "controller/model/controller_data_fwd.h"
#include "controller/pages/input_range.h"
#include "controller/protocol/controller_actions.h"
#include "platform/prompts.h"

namespace orv {

class PageOwner {
  public:
    virtual ControllerData& Data() = 0;
    virtual ControllerActions& Actions() = 0;
    virtual Prompts& OperatorPrompts() = 0;
    // Shows the LCD display font page as the current page.
    virtual void ShowLcdFontPage() = 0;
    // The default-data load and upload (the Administrator page's hidden buttons).
    virtual void LoadFactoryData() = 0;
    virtual void UpdateFactoryData() = 0;

  protected:
    ~PageOwner() = default;
};

// Period of the retransmission timer of every page command.
constexpr int kPageCommandPeriodMs = 1000;

// The setup-mode guard of every page command that changes the ACU.
bool PassesSetupModeGuard(PageOwner& owner);

// False, after telling the operator, when a typed value does not fit its request field.
bool TypedValuesFit(PageOwner& owner, std::initializer_list<TypedValue> values);

// Sends `code` and starts its retransmission timer.
void SendPageCommand(PageOwner& owner, uint8_t code);

}  // namespace orv
