// A main window's place kept between runs: put back at start when it is still on a screen,
// remembered when the operator closes the window.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "settings/screen_position.h"
#include "settings/settings_store.h"

namespace orv {

// Moves top-level `window` to the place remembered under `name`, unless there is none or it is
// no longer on a screen. Nothing without `settings`.
inline void RestoreWindowPlace(Dialog& window, const SettingsStore* settings,
                               const std::string& name) {
    if (settings == nullptr) {
        return;
    }
    if (const std::optional<ScreenPosition> place = RememberedPosition(*settings, name)) {
        window.MoveWindowTo({place->x, place->y});
    }
}

// Remembers where top-level `window` is now under `name`. Nothing without `settings`.
inline void RememberWindowPlace(const Dialog& window, SettingsStore* settings,
                                const std::string& name) {
    if (settings == nullptr) {
        return;
    }
    const Point place = window.WindowPosition();
    RememberPosition(*settings, name, {place.x, place.y});
}

}  // namespace orv
