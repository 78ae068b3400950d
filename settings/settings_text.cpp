/*
 * Turns settings into text and back. The parser walks the view line by line and gives up at the
 * first line it cannot accept, so the caller gets all the values or none.
 */
#include "settings/settings_text.h"

#include <algorithm>

namespace orv {

std::string FormatSettingsText(const SettingsValues& values) {
    std::string text = "# Settings, one name=value a line\n";
    for (const auto& [name, value] : values) {
        text += name + '=' + value + '\n';
    }
    return text;
}

std::optional<SettingsValues> ParseSettingsText(std::string_view text) {
    // Empty text passes both checks and gives an empty map.
    if (text.size() > kMaxSettingsFileBytes || (!text.empty() && text.back() != '\n')) {
        return std::nullopt;
    }
    SettingsValues values;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with('#')) {
            continue;
        }
        // Only the first '=' splits the line: "a=b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        std::string name(line.substr(0, equals));
        std::string value(line.substr(equals + 1));
        // The count is checked before inserting, so exactly kMaxSettingsCount values still pass;
        // emplace reports a repeated name through `second`.
        if (!IsValidSettingName(name) || !IsValidSettingValue(value) ||
            values.size() >= kMaxSettingsCount ||
            !values.emplace(std::move(name), std::move(value)).second) {
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace orv
