/*
 * Keeps the list of recent files as numbered settings entries. AddRecentFile rebuilds the list
 * from what RecentFiles reads and writes every slot again, so files found missing also leave the
 * store at the next add.
 */
#include "settings/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace orv {

namespace {

// Turns the zero-based index into the one-based entry: index 0 is "<name>.1".
std::string EntryName(const std::string& name, size_t index) {
    return name + "." + std::to_string(index + 1);
}

}  // namespace

bool RegularFileExists(const std::string& path) {
    // The overload with an error code returns false when the query fails, instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

std::vector<std::string> RecentFiles(const SettingsStore& store, const std::string& name,
                                     const FileExistsFn& exists) {
    std::vector<std::string> files;
    for (size_t i = 0; i < kMaxRecentFiles; ++i) {
        const std::optional<std::string> path = store.Get(EntryName(name, i));
        if (path && !path->empty() && std::find(files.begin(), files.end(), *path) == files.end() &&
            exists(*path)) {
            files.push_back(*path);
        }
    }
    return files;
}

void AddRecentFile(SettingsStore& store, const std::string& name, const std::string& path,
                   const FileExistsFn& exists) {
    if (path.empty() || !IsValidSettingValue(path)) {
        return;
    }
    // From the list stored at this moment, which another instance may have added to.
    store.Update([&](const SettingsStore& stored) {
        std::vector<std::string> files = RecentFiles(stored, name, exists);
        // Removing the path first makes a repeat move to the front: adding C to A, B, C gives C,
        // A, B.
        files.erase(std::remove(files.begin(), files.end(), path), files.end());
        files.insert(files.begin(), path);
        files.resize(std::min(files.size(), kMaxRecentFiles));
        SettingsValues entries;
        for (size_t i = 0; i < kMaxRecentFiles; ++i) {
            // Slots past the end are overwritten with empty text, which RecentFiles skips;
            // otherwise a shortened list would leave old entries behind.
            entries[EntryName(name, i)] = i < files.size() ? files[i] : std::string();
        }
        return entries;
    });
}

}  // namespace orv
