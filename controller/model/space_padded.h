// Fixed-width text fields of the unit's records: a text cut to the field's width and padded with
// spaces, as names and LCD texts travel.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace orv {

// Copies the first bytes of `text` that fit into `field` and fills the rest with spaces.
template <typename Byte>
void CopySpacePadded(std::string_view text, std::span<Byte> field) {
    const size_t n = std::min(text.size(), field.size());
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), field.begin(),
                   [](char c) { return static_cast<Byte>(c); });
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), Byte{' '});
}

}  // namespace orv
