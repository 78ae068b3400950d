// A window's remembered place: the top-left corner of its frame in screen pixels, kept as "X,Y".
#pragma once

#include <optional>
#include <string>

#include "settings/settings_store.h"

namespace orv {

struct ScreenPosition {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPosition&) const = default;
};

// Coordinates beyond this are no place on any screen.
constexpr int kMaxScreenCoordinate = 32767;

// The position under `name`; nullopt when there is none or it is not two decimal integers
// within ±kMaxScreenCoordinate separated by a comma.
std::optional<ScreenPosition> RememberedPosition(const SettingsStore& store,
                                                 const std::string& name);
void RememberPosition(SettingsStore& store, const std::string& name, ScreenPosition position);

}  // namespace orv
