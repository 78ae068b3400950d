// The files an operator opened last, newest first: kept in a store as <name>.1 (the newest) to
// <name>.10, read back without duplicates and without the files that are gone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace orv {

constexpr size_t kMaxRecentFiles = 10;

// Whether a remembered file is still there; the real one asks the file system.
using FileExistsFn = std::function<bool(const std::string& path)>;
bool RegularFileExists(const std::string& path);

// The remembered files under `name`, newest first, at most ten, each once, only those that
// `exists`.
std::vector<std::string> RecentFiles(const SettingsStore& store, const std::string& name,
                                     const FileExistsFn& exists = RegularFileExists);
// `path` becomes the newest of the files under `name` (an earlier mention of it goes); the
// oldest beyond ten are forgotten. A path the store cannot keep is not remembered.
void AddRecentFile(SettingsStore& store, const std::string& name, const std::string& path,
                   const FileExistsFn& exists = RegularFileExists);

}  // namespace orv
