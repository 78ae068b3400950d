// printf-style formatting into a std::string. Numbers use the "C" locale's decimal point, which
// the application keeps for LC_NUMERIC whatever the user's locale is.
#pragma once

#include <string>

namespace orv {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace orv
