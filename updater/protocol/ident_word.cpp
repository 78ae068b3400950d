/*
 * Accepts a word only if it has exactly eight characters, each from 0x20 to 0x7E.
 */
#include "updater/protocol/ident_word.h"

#include <algorithm>

namespace orv {

bool IsValidIdentWord(const std::string& word) {
    return word.size() == kIdentWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace orv
