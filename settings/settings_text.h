// The settings file's text: one `name=value` line per value, in name order, each line ended by
// a line feed; lines starting with '#' are comments. UTF-8. A file a text editor saved is read
// too: CR LF line ends, a byte-order mark at the start.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace orv {

// The largest settings file read; a larger one is not a settings file.
constexpr size_t kMaxSettingsFileBytes = 1 << 20;

std::string FormatSettingsText(const SettingsValues& values);
// The values of `text`. A damaged line costs that line only: one that is neither a comment, nor
// empty, nor `name=value` with a valid name and value (not UTF-8, a control character), a name
// given again (the first stays), a last line without its line feed (a file cut off), a value
// beyond kMaxSettingsCount. A text of more than kMaxSettingsFileBytes is not a settings file:
// nothing.
SettingsValues ParseSettingsText(std::string_view text);

}  // namespace orv
