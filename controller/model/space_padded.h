// Fixed-width text fields of the unit's records: a text cut to the field's width and padded with
// spaces, as names and LCD texts travel.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orv {

// Copies the first bytes of `text` that fit into `field` and fills the rest with spaces.
template <typename Byte>
void CopySpacePadded(std::string_view text, std::span<Byte> field) {
    for (size_t i = 0; i < field.size(); ++i) {
        field[i] = i < text.size() ? static_cast<Byte>(text[i]) : Byte{' '};
    }
}

}  // namespace orv
