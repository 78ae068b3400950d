/*
 * Formats in two passes over the same arguments: the first measures, the second writes into a
 * string of that length.
 */
#include "base/format.h"

#include <cstdarg>
#include <cstdio>

namespace orv {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // A pass uses up its va_list, so the measuring works on a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    // A negative length is a formatting error; like a length of zero it gives an empty string.
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

}  // namespace orv
