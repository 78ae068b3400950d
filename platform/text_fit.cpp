#include "platform/text_fit.h"

#include <vector>

namespace orv {

namespace {

// Whether byte `c` continues a UTF-8 character rather than beginning one.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ElideEnd(const std::string& text, int room,
                     const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(text) <= room) {
        return text;
    }
    // The lengths of the beginnings that end between two characters, shortest first.
    std::vector<size_t> cuts;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            cuts.push_back(i);
        }
    }
    // Their widths grow with their length: the longest that fits with the ellipsis.
    size_t fitting = 0;  // the number of cuts known to fit
    size_t count = cuts.size();
    while (count > 0) {
        const size_t half = count / 2;
        if (widthOf(text.substr(0, cuts[fitting + half]) + kEllipsis) <= room) {
            fitting += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return (fitting > 0 ? text.substr(0, cuts[fitting - 1]) : std::string()) + kEllipsis;
}

}  // namespace orv
