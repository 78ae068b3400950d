// The identification word a unit's bootloader answers to the connect burst.
#pragma once

#include <cstddef>
#include <string>

namespace orv {

constexpr char kDefaultIdentWord[] = "TVROBOOT";
constexpr size_t kIdentWordLength = 8;

// Eight printable ASCII characters.
bool IsValidIdentWord(const std::string& word);

}  // namespace orv
