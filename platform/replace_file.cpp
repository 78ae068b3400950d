/*
 * Fills a temporary file beside the target and renames it over the target once every byte is
 * written and the close has succeeded. Each step runs its check only while the ones before it
 * held, so the error reported is that of the first failure, and the temporary is removed on the
 * way out.
 */
#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/utf8_files.h"

#ifdef _WIN32
#include <process.h>
#define ORV_GETPID _getpid
#else
#include <unistd.h>
#define ORV_GETPID getpid
#endif

namespace orv {

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string temporary = path + "." + std::to_string(ORV_GETPID()) + ".new";
    // One left by a process of the same id that ended early goes first (a link there too, so
    // that the bytes never go through it).
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(temporary), ignored);
    std::FILE* file = OpenFileUtf8(temporary, "wb");
    if (file == nullptr) {
        *error = temporary + ": " + std::strerror(errno);
        return false;
    }
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved at once, since the fclose below may change errno before the message is built.
    int writeError = errno;
#ifndef _WIN32
    // The bytes must reach the disk before the rename, or a crash could leave the new name on an
    // empty file.
    if (written && fsync(fileno(file)) != 0) {
        written = false;
        writeError = errno;
    }
#endif
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    std::error_code renameError;
    if (written) {
        std::filesystem::rename(PathFromUtf8(temporary), PathFromUtf8(path), renameError);
    }
    if (!written || renameError) {
        std::filesystem::remove(PathFromUtf8(temporary), ignored);
        *error = path + ": " + (written ? renameError.message() : std::strerror(writeError));
        return false;
    }
    return true;
}

}  // namespace orv
