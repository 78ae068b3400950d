// UTF-8 validity, for text that comes from outside the program.
#pragma once

#include <string_view>

namespace orv {

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace orv
