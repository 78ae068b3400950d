// The face and size of the updater's dialogs.
#pragma once

namespace orv {

constexpr const char* kTembrikFontFace = "Segoe UI Semibold";
constexpr int kTembrikFontPoints = 12;

}  // namespace orv
