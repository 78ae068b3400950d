// printf-style formatting into std::string (the window layer keeps LC_NUMERIC at "C").
#pragma once

#include <string>

namespace orv {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orv
