// Whether a stream is an interactive terminal (the progress line is shown only there).
#pragma once

#include <cstdio>

namespace orv {

bool IsTerminal(std::FILE* stream);

}  // namespace orv
