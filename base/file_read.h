// Reading a file that the operator (or a program argument) names. Every such file may be
// anything: a FIFO without a writer, a device that never ends, a folder, a file of gigabytes.
// The file is opened without waiting (a FIFO cannot hold the program up in the open), only a
// regular file is read, and never more than the caller's limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// Why a file was not read.
enum class FileFault : uint8_t {
    None,
    System,      // the open or a read failed: `systemError` tells why
    NotRegular,  // a FIFO, device, socket or folder
    TooLarge,    // larger than the limit
};

struct FileReadError {
    FileFault fault = FileFault::None;
    int systemError = 0;  // errno (System)
    size_t limit = 0;     // the limit that was passed (TooLarge)

    explicit operator bool() const { return fault != FileFault::None; }
    // For the operator: the system's reason, "not a regular file" or "larger than 64 MiB".
    std::string Reason() const;
};

struct FileContents {
    std::string bytes;
    FileReadError error;
};

// The whole of the regular file with the UTF-8 name `name`, at most `maxBytes` long.
FileContents ReadRegularFile(const std::string& name, size_t maxBytes);

}  // namespace orv
