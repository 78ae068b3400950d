#include "base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>

#include "base/win32_text.h"
#else
#include <unistd.h>
#endif

namespace orv {

namespace {

#ifdef _WIN32

using FileStatus = struct _stat64;

// A device name such as COM1 or CON is refused by its status before an open could reach the
// device.
bool NamesOtherThanRegularFile(const std::string& name) {
    FileStatus info{};
    return _wstat64(WidenUtf8(name).c_str(), &info) == 0 && (info.st_mode & _S_IFMT) != _S_IFREG;
}

int OpenForReading(const std::string& name) {
    return _wopen(WidenUtf8(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool StatusOf(int fd, FileStatus& info) {
    return _fstat64(fd, &info) == 0;
}

bool IsRegular(const FileStatus& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}

long long ReadSome(int fd, char* buffer, size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
}

void CloseFile(int fd) {
    _close(fd);
}

#else

using FileStatus = struct stat;

// The status of the open file decides, so that nothing can be swapped in between.
bool NamesOtherThanRegularFile(const std::string& /*name*/) {
    return false;
}

// Without waiting: the open of a FIFO without a writer (or of a device) returns at once, and the
// status then refuses it.
int OpenForReading(const std::string& name) {
    return open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool StatusOf(int fd, FileStatus& info) {
    return fstat(fd, &info) == 0;
}

bool IsRegular(const FileStatus& info) {
    return S_ISREG(info.st_mode);
}

long long ReadSome(int fd, char* buffer, size_t size) {
    return read(fd, buffer, size);
}

void CloseFile(int fd) {
    close(fd);
}

#endif

FileReadError SystemError(int error) {
    return {FileFault::System, error, 0};
}

// Reads to the end, at most `maxBytes`; a file that grows beyond it while it is read is too large.
FileReadError ReadAll(int fd, size_t maxBytes, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const long long n = ReadSome(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return SystemError(errno);
        }
        if (n == 0) {
            return {};
        }
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
            return {FileFault::TooLarge, 0, maxBytes};
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string FileReadError::Reason() const {
    switch (fault) {
        case FileFault::None:
            return {};
        case FileFault::System:
            return std::strerror(systemError);
        case FileFault::NotRegular:
            return "not a regular file";
        case FileFault::TooLarge:
            if (limit >= (size_t{1} << 20) && limit % (size_t{1} << 20) == 0) {
                return "larger than " + std::to_string(limit >> 20) + " MiB";
            }
            return "larger than " + std::to_string(limit) + " bytes";
    }
    return {};
}

FileContents ReadRegularFile(const std::string& name, size_t maxBytes) {
    FileContents out;
    if (NamesOtherThanRegularFile(name)) {
        out.error = {FileFault::NotRegular, 0, 0};
        return out;
    }
    const int fd = OpenForReading(name);
    if (fd < 0) {
        out.error = SystemError(errno);
        return out;
    }
    FileStatus info{};
    if (!StatusOf(fd, info)) {
        out.error = SystemError(errno);
    } else if (!IsRegular(info)) {
        out.error = {FileFault::NotRegular, 0, 0};
    } else if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        out.error = {FileFault::TooLarge, 0, maxBytes};
    } else {
        out.bytes.reserve(static_cast<size_t>(info.st_size));
        out.error = ReadAll(fd, maxBytes, out.bytes);
    }
    CloseFile(fd);
    if (out.error) {
        out.bytes.clear();
    }
    return out;
}

}  // namespace orv
