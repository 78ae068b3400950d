#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "settings/settings_text.h"

namespace orv {

namespace {

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// The whole of an open file, or nullopt when it is larger than `limit` or a read fails.
std::optional<std::string> ReadAll(int fd, size_t limit) {
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > limit) {
            return std::nullopt;
        }
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The folder of the file `path`, created when it is missing.
std::filesystem::path CreatedFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        return ".";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

// An exclusive lock on the folder `path` (the file itself is replaced by a rename, so it cannot
// hold one), released when the object goes. Not held when the folder cannot be opened or another
// holder keeps it longer than kSettingsLockWait.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& path)
        : m_Fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        constexpr std::chrono::milliseconds kRetry{10};
        for (auto waited = std::chrono::milliseconds(0); m_Fd >= 0 && waited < kSettingsLockWait;
             waited += kRetry) {
            if (flock(m_Fd, LOCK_EX | LOCK_NB) == 0) {
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return;
            }
            std::this_thread::sleep_for(kRetry);
        }
    }
    ~FolderLock() {
        if (m_Fd >= 0) {
            close(m_Fd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int m_Fd;
};

}  // namespace

std::string UserSettingsFilePath(const std::string& program) {
    std::string base = AbsoluteEnv("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty()) {
            return {};
        }
        base = home + "/.config";
    }
    return base + "/" + program + "/settings";
}

SettingsValues SettingsFile::Load() {
    // Non-blocking, so that a FIFO put in the file's place cannot hold the program up.
    const int fd = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return {};
    }
    struct stat info {};
    std::optional<std::string> text;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size <= static_cast<off_t>(kMaxSettingsFileBytes)) {
        text = ReadAll(fd, kMaxSettingsFileBytes);
    }
    close(fd);
    if (!text) {
        return {};
    }
    return ParseSettingsText(*text);
}

std::optional<SettingsValues> SettingsFile::Update(const Merge& merge) {
    const FolderLock lock(CreatedFolderOf(m_Path));
    std::optional<SettingsValues> values = merge(Load());
    if (!values || !Save(*values)) {
        return std::nullopt;
    }
    return values;
}

std::string SettingsFile::TemporaryPath() const {
    return m_Path + "." + std::to_string(getpid()) + ".new";
}

bool SettingsFile::Save(const SettingsValues& values) {
    CreatedFolderOf(m_Path);
    const std::string temporary = TemporaryPath();
    unlink(temporary.c_str());  // left over from a process of the same id that crashed
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, FormatSettingsText(values)) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), m_Path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& program) {
    const std::string path = UserSettingsFilePath(program);
    return std::make_unique<SettingsStore>(path.empty() ? nullptr
                                                        : std::make_unique<SettingsFile>(path));
}

}  // namespace orv
