// Writing a file that the operator (or a program argument) names: a file written as it goes
// (a trace), opened without waiting, and a file replaced whole through a temporary file and a
// rename, so that a failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace orv {

// `name` (UTF-8) made or emptied for writing, or null with the reason in `reason`. The open never
// waits: a FIFO that no program reads is refused at once (a FIFO with a reader, or a device such
// as /dev/null, is taken). Writes to a FIFO do not wait either: a reader that falls behind makes
// a write fail instead of holding the writer up.
std::FILE* OpenOutputFile(const std::string& name, std::string* reason);

// Who may read a file made by ReplaceWholeFile.
enum class NewFileAccess : uint8_t {
    OwnerOnly,  // what a user's own settings need
    Everyone,   // as far as the user's file-creation mask allows
};

// How ReplaceWholeFile writes "\n": as the system's line end (CR LF on Windows: a text file for
// the system's editors), or as the byte it is (a format that fixes its own line ends).
enum class LineEnds : uint8_t { System, AsWritten };

// The temporary file ReplaceWholeFile writes for `name` in this process: "<name>.<pid>.new".
std::string TemporaryFileFor(const std::string& name);

// Writes the temporary file of `name` with `write` (false when a write failed), makes sure it is
// on the disk and renames it over `name`. False with the reason in `reason` when anything fails;
// `name` is then as it was and the temporary file is gone.
bool ReplaceWholeFile(const std::string& name, NewFileAccess access,
                      const std::function<bool(std::FILE*)>& write, std::string* reason,
                      LineEnds lineEnds = LineEnds::System);

}  // namespace orv
