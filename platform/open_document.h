// Opening a document with the program the user's desktop picks for it (the system's browser for
// an HTML file): `xdg-open` on Linux, the shell's "open" verb on Windows. The path goes to the
// opener as one argument, never through a command interpreter.
#pragma once

#include <optional>
#include <string>

namespace orv {

// The folder of the running program's executable; empty when the system does not tell.
std::string ExecutableFolder();

// Starts the opener on `path` without waiting for it. The reason when it could not be started,
// nullopt when it was.
std::optional<std::string> OpenDocument(const std::string& path);

}  // namespace orv
