/*
 * Asks isatty, which returns 1 for a terminal, about the stream's descriptor.
 */
#include <unistd.h>

#include "serial/headless/terminal.h"

namespace orv {

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

}  // namespace orv
