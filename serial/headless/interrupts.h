// SIGINT and SIGTERM (and SIGBREAK, Ctrl+Break on Windows) during a run without a window: the
// signal's number is kept, so that the run ends by itself (its port closed, its trace complete)
// and exits with 128 + that number.
#pragma once

#include <atomic>

namespace orv {

// Installs the handlers; the flag holds 0 until a signal came.
const std::atomic<int>& CatchInterrupts();

}  // namespace orv
