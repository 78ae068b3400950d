/*
 * Opens named files for output in two ways: directly under the name, for text written as it goes,
 * or through a temporary file that takes the name once it is complete. The two platform blocks
 * supply the same small set of helpers, so ReplaceWholeFile needs no platform condition of its
 * own. Its order is fixed: remove a leftover, create exclusively, write, flush, sync, close,
 * rename. Once the temporary file exists, a failing step removes it again. Failures reach the
 * caller as a text in `reason`, which is left untouched on success.
 */
#include "base/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>

#include "base/win32_text.h"
#else
#include <unistd.h>
#endif

namespace orv {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

#ifdef _WIN32

int ProcessId() {
    return _getpid();
}

// The access choice has no effect here: both values create the file with the same mode.
int OpenNew(const std::string& name, NewFileAccess /*access*/) {
    return _wopen(WidenUtf8(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

// The descriptor's own mode decides the line ends, whatever the stream's mode says.
std::FILE* StreamOf(int fd, LineEnds lineEnds = LineEnds::System) {
    const bool text = lineEnds == LineEnds::System;
    _setmode(fd, text ? _O_TEXT : _O_BINARY);
    return _fdopen(fd, text ? "w" : "wb");
}

void CloseFd(int fd) {
    _close(fd);
}

bool Sync(int fd) {
    return _commit(fd) == 0;
}

bool RemoveFile(const std::string& name) {
    return _wunlink(WidenUtf8(name).c_str()) == 0;
}

bool Rename(const std::string& from, const std::string& to, std::string* reason) {
    // This call reports through GetLastError and not errno, so the text below comes from the
    // system category.
    if (MoveFileExW(WidenUtf8(from).c_str(), WidenUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    *reason = std::system_category().message(static_cast<int>(GetLastError()));
    return false;
}

#else

int ProcessId() {
    return static_cast<int>(getpid());
}

// O_EXCL fails on an existing name, even a symbolic link, so the file written is one made here.
// The process's mask still applies: with 022, 0666 becomes 0644 and 0600 stays.
int OpenNew(const std::string& name, NewFileAccess access) {
    return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                access == NewFileAccess::OwnerOnly ? 0600 : 0666);
}

std::FILE* StreamOf(int fd, LineEnds /*lineEnds*/ = LineEnds::System) {
    return fdopen(fd, "w");  // "\n" is the system's line end
}

void CloseFd(int fd) {
    close(fd);
}

bool Sync(int fd) {
    return fsync(fd) == 0;
}

bool RemoveFile(const std::string& name) {
    return unlink(name.c_str()) == 0;
}

bool Rename(const std::string& from, const std::string& to, std::string* reason) {
    if (rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    *reason = Reason(errno);
    return false;
}

#endif

}  // namespace

std::FILE* OpenOutputFile(const std::string& name, std::string* reason) {
#ifdef _WIN32
    std::FILE* file = _wfopen(WidenUtf8(name).c_str(), L"w");
    if (file == nullptr) {
        *reason = Reason(errno);
    }
    return file;
#else
    const int fd =
        open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Saved first, because the stat below may overwrite errno.
        const int error = errno;
        // For a FIFO without a reader the system's own text ("No such device or address") says
        // nothing to the operator.
        struct stat info {};
        // ENXIO can have other causes, so the special text needs both that error and a FIFO at the
        // name.
        const bool fifo = stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
        *reason = error == ENXIO && fifo ? "a FIFO that no program reads" : Reason(error);
        return nullptr;
    }
    std::FILE* file = StreamOf(fd);
    if (file == nullptr) {
        *reason = Reason(errno);
        // A failed fdopen leaves the descriptor with the caller. It is closed after the reason is
        // taken, since a close may change errno.
        CloseFd(fd);
    }
    return file;
#endif
}

// The suffix keeps the temporary file in the folder of `name`, which the rename relies on. For
// "log" in process 42 the result is "log.42.new"; two calls for one name in the same process share
// it.
std::string TemporaryFileFor(const std::string& name) {
    return name + "." + std::to_string(ProcessId()) + ".new";
}

bool ReplaceWholeFile(const std::string& name, NewFileAccess access,
                      const std::function<bool(std::FILE*)>& write, std::string* reason,
                      LineEnds lineEnds) {
    const std::string temporary = TemporaryFileFor(name);
    RemoveFile(temporary);  // left over from a process of the same id that crashed
    const int fd = OpenNew(temporary, access);
    if (fd < 0) {
        *reason = Reason(errno);
        return false;
    }
    std::FILE* file = StreamOf(fd, lineEnds);
    if (file == nullptr) {
        *reason = Reason(errno);
        CloseFd(fd);
        RemoveFile(temporary);
        return false;
    }
    // Cleared so that a writer that fails without an error code does not report a stale one; a
    // zero becomes EIO below.
    errno = 0;
    // The flush must come before the sync, or bytes still in the stream's buffer would miss it.
    // The chain stops at the first failure, and errno is saved before fclose can change it.
    bool written = write(file) && std::fflush(file) == 0 && Sync(fd);
    int error = errno;
    // The stream is closed whether or not the write worked, and its descriptor with it. An error
    // of the close counts only when nothing failed before, so the first cause is the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        *reason = Reason(error != 0 ? error : EIO);
        RemoveFile(temporary);
        return false;
    }
    // Up to here `name` itself has not been touched.
    if (!Rename(temporary, name, reason)) {
        RemoveFile(temporary);
        return false;
    }
    return true;
}

}  // namespace orv
