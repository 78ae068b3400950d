// The settings file's text: one `name=value` line per value, in name order, each line ended by
// a line feed; lines starting with '#' are comments. UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace orv {

// The largest settings file read; a larger one is not a settings file.
constexpr size_t kMaxSettingsFileBytes = 1 << 20;

std::string FormatSettingsText(const SettingsValues& values);
// The values of `text`; nullopt when the text is damaged: not UTF-8, a line that is neither a
// comment nor `name=value` with a valid name and value, a name given twice, a last line
// without its line feed (a cut-off file), too many values or too many bytes.
std::optional<SettingsValues> ParseSettingsText(std::string_view text);

}  // namespace orv
