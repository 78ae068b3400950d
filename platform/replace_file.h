// Writing a whole file so that it is never half written: the bytes go to a temporary file beside
// it, which then takes the file's name. A failure leaves what was there before.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` as the file at the UTF-8 path `path` (made or replaced). False with the reason
// in `error`.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace orv
