/*
 * Turns settings into lines of text and back. Nothing is escaped: the name and value checks keep
 * '=' out of names and line feeds out of values, so what is written splits again at the same
 * places.
 */
#include "settings/settings_text.h"

namespace orv {

std::string FormatSettingsText(const SettingsValues& values) {
    std::string text = "# Settings, one name=value a line\n";
    for (const auto& [name, value] : values) {
        text += name + '=' + value + '\n';
    }
    return text;
}

SettingsValues ParseSettingsText(std::string_view text) {
    SettingsValues values;
    if (text.size() > kMaxSettingsFileBytes) {
        return values;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty() && values.size() < kMaxSettingsCount) {
        const size_t end = text.find('\n');
        // Without this, "window=12" left from "window=120,80" would pass as a whole value.
        if (end == std::string_view::npos) {
            break;  // cut off
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // A carriage return left on the line would make the value invalid as a control character.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The first '=' separates, so "a=b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        std::string name(line.substr(0, equals));
        std::string value(line.substr(equals + 1));
        if (IsValidSettingName(name) && IsValidSettingValue(value)) {
            values.emplace(std::move(name), std::move(value));
        }
    }
    return values;
}

}  // namespace orv
