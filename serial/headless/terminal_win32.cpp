/*
 * Asks _isatty, whose nonzero result for a character device need not be 1.
 */
#include <io.h>

#include "serial/headless/terminal.h"

namespace orv {

bool IsTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

}  // namespace orv
