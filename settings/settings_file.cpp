/*
 * Locates the settings file from the environment, then reads and writes it only as a whole. An
 * update creates the folder, locks it, and loads, merges and saves before the lock goes. Loading
 * by itself takes no lock, since the rename leaves a reader with either the old or the new file.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/file_read.h"
#include "base/file_write.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

// An unset, empty or relative variable gives the same empty string, so callers need one test. For
// an empty value, value[0] is the terminator and fails the comparison.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// The folder of the file `path`, created when it is missing.
std::filesystem::path CreatedFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path, and the lock needs a folder it can open.
    if (folder.empty()) {
        return ".";
    }
    // With an error code the call does not throw; a folder that could not be made shows when it is
    // opened or written to.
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
        // Polled, because a blocking flock has no time limit: 1000 ms in steps of 10 ms gives at
        // most 100 tries.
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
    const FileContents file = ReadRegularFile(m_Path, kMaxSettingsFileBytes);
    if (file.error) {
        return {};
    }
    return ParseSettingsText(file.bytes);
}

std::optional<SettingsValues> SettingsFile::Update(const Merge& merge) {
    // Named and declared before the load, so that it lives until the return and spans reading,
    // merging and saving.
    const FolderLock lock(CreatedFolderOf(m_Path));
    std::optional<SettingsValues> values = merge(Load());
    // When the merge returns nullopt, Save is not called and the file stays untouched.
    if (!values || !Save(*values)) {
        return std::nullopt;
    }
    return values;
}

std::string SettingsFile::TemporaryPath() const {
    return TemporaryFileFor(m_Path);
}

bool SettingsFile::Save(const SettingsValues& values) {
    CreatedFolderOf(m_Path);
    const std::string text = FormatSettingsText(values);
    std::string reason;
    return ReplaceWholeFile(
        m_Path, NewFileAccess::OwnerOnly,
        [&text](std::FILE* file) {
            return std::fwrite(text.data(), 1, text.size(), file) == text.size();
        },
        &reason);
}

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& program) {
    const std::string path = UserSettingsFilePath(program);
    return std::make_unique<SettingsStore>(path.empty() ? nullptr
                                                        : std::make_unique<SettingsFile>(path));
}

}  // namespace orv
