/*
 * Rewrites a bar-separated list of descriptions and patterns into the filter text of the file
 * dialog. The input is cut at its bars and the parts are read two at a time: the description loses
 * its own pattern list and gets the one from the second part. Reading ends at an empty description
 * or when no full pair is left.
 */
#include "platform/file_filter.h"

#include <vector>

namespace orv {

namespace {

std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The end itself is a valid start, so "a|" gives "a" and an empty part.
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string::npos ? text.size() : bar;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The description without a trailing "(...)", which the dialog's own pattern list replaces.
std::string WithoutPatternList(std::string description) {
    if (!description.empty() && description.back() == ')') {
        const size_t open = description.rfind('(');
        if (open != std::string::npos) {
            description.erase(open);
        }
    }
    while (!description.empty() && description.back() == ' ') {
        description.pop_back();
    }
    return description;
}

}  // namespace

std::string ToFileDialogFilter(const std::string& pairs) {
    const std::vector<std::string> parts = SplitAtBars(pairs);
    std::string filter;
    // An empty description ends the list ("||").
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns) {
            if (c == ';') {
                c = ' ';
            }
        }
        std::string description = WithoutPatternList(parts[i]);
        if (!filter.empty()) {
            filter += ";;";
        }
        // "Data (*.a;*.b)" with the patterns "*.a;*.b" adds "Data (*.a *.b)".
        filter += description.empty() ? "(" + patterns + ")" : description + " (" + patterns + ")";
    }
    return filter;
}

}  // namespace orv
