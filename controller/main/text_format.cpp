#include "controller/main/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace orv {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string result;
    if (needed < 0) {
        result.clear();
    } else if (static_cast<size_t>(needed) < sizeof small) {
        // A "%c" of a zero byte ends the C text there, as it would on the screen.
        result = small;
    } else {
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        result = big.data();
    }
    va_end(args);
    return result;
}

}  // namespace orv
