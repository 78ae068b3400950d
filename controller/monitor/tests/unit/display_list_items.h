// Picking items of one kind out of a display list, for the chart and sky view tests.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display_list.h"

namespace orv::test {

// Copies the matches in list order, so a test may index them by drawing order, and the result
// stays valid when the list was a temporary. Item has to be one of the alternatives of
// DisplayItem, or std::get_if does not compile.
template <typename Item>
std::vector<Item> ItemsOf(const DisplayList& list) {
    std::vector<Item> items;
    for (const DisplayItem& item : list.items) {
        if (const auto* wanted = std::get_if<Item>(&item)) {
            items.push_back(*wanted);
        }
    }
    return items;
}

inline std::vector<std::string> TextsOf(const DisplayList& list) {
    std::vector<std::string> texts;
    for (const TextItem& text : ItemsOf<TextItem>(list)) {
        texts.push_back(text.text);
    }
    return texts;
}

inline bool HasText(const DisplayList& list, const std::string& text) {
    const auto texts = TextsOf(list);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Returns a pointer into the list, which must therefore outlive it; the first exact match wins,
// and nullptr means none.
inline const TextItem* FindText(const DisplayList& list, const std::string& text) {
    for (const DisplayItem& item : list.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t != nullptr && t->text == text) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace orv::test
