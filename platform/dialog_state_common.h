// What every backend's DialogState holds besides its window and controls: the owner, the
// template's identity and style, lamps, timers and the wait cursor.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/dialog.h"
#include "platform/pixel_scale.h"
#include "platform/timers.h"

namespace orv {

// The entry of `id` among a backend's controls, or nullptr for an unknown id or when the window
// is gone.
template <typename Control>
const Control* FindLiveControl(const std::map<int, Control>& controls, bool windowGone, int id) {
    if (windowGone) {
        return nullptr;
    }
    const auto it = controls.find(id);
    return it != controls.end() ? &it->second : nullptr;
}

struct DialogStateCommon {
    Dialog* owner = nullptr;
    int templateId = 0;
    uint32_t style = kDialogNone;
    bool swallowEnterEscape = true;
    bool hasParent = false;
    std::map<int, Lamp> lamps;  // as the program set them, in 96-DPI figures
    PixelScale scale;           // of the program's pixel figures in this window
    std::unique_ptr<TimerService> ownTimerService;
    std::unique_ptr<TimerHost> timers;
    bool waitCursor = false;

    // Where a lamp is painted in the window.
    Rect LampArea(const Lamp& lamp) const { return scale.ToWindow(lamp.rect); }
    bool IsChild() const { return (style & kDialogChild) != 0; }
    // Takes what the template and the options say of the window itself.
    void Adopt(Dialog& dialog, const DialogTemplate& tmpl, const DialogOptions& options) {
        owner = &dialog;
        templateId = tmpl.id;
        style = tmpl.style;
        swallowEnterEscape = options.swallowEnterEscape;
        hasParent = options.parent != nullptr;
    }
    // The window's timers, on the options' service or else on one of its own of the backend's.
    template <typename OwnService>
    void StartTimers(TimerService* given, TimerService::Handler onTimer) {
        if (given == nullptr) {
            ownTimerService = std::make_unique<OwnService>();
            given = ownTimerService.get();
        }
        timers = given->CreateTimers(std::move(onTimer));
    }
};

}  // namespace orv
