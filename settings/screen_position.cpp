/*
 * Stores a window position as one text setting and parses it back strictly: a stored text with any
 * flaw gives no position at all, never half of one.
 */
#include "settings/screen_position.h"

#include <charconv>
#include <string_view>

namespace orv {

namespace {

std::optional<int> Coordinate(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12px" fails, as do a leading space or plus sign; a
    // number too big for int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < -kMaxScreenCoordinate || value > kMaxScreenCoordinate) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ScreenPosition> RememberedPosition(const SettingsStore& store,
                                                 const std::string& name) {
    const std::optional<std::string> text = store.Get(name);
    if (!text) {
        return std::nullopt;
    }
    const std::string_view view = *text;
    // Split at the first comma: "10,20,30" leaves "20,30" for y, which Coordinate refuses because
    // parsing stops at the second comma.
    const size_t comma = view.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> x = Coordinate(view.substr(0, comma));
    const std::optional<int> y = Coordinate(view.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return ScreenPosition{*x, *y};
}

void RememberPosition(SettingsStore& store, const std::string& name, ScreenPosition position) {
    store.Set(name, std::to_string(position.x) + "," + std::to_string(position.y));
}

}  // namespace orv
