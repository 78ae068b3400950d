// The settings of a program as a text file (settings_text.h), written whole through a temporary
// file and a rename, so that a crash or a full disk in the middle of a write leaves the old file
// as it was. An update reads the file and writes it again under a lock on its folder, so that
// two instances of a program that change values at the same time both keep their change.
// Linux (and any POSIX system).
#pragma once

#include <chrono>
#include <string>

#include "settings/settings_store.h"

namespace orv {

// $XDG_CONFIG_HOME/<program>/settings, or $HOME/.config/<program>/settings when that variable
// is not set or not an absolute path; empty without either. Reads the environment.
std::string UserSettingsFilePath(const std::string& program);

// How long an update waits for the lock another instance holds (it holds it for one write).
constexpr std::chrono::milliseconds kSettingsLockWait{1000};

class SettingsFile : public SettingsBackend {
  public:
    explicit SettingsFile(std::string path) : m_Path(std::move(path)) {}

    // Nothing when the file is missing, not a regular file, unreadable or larger than
    // kMaxSettingsFileBytes; of a damaged file, the lines that are not damaged.
    SettingsValues Load() override;
    // Creates the folder when needed and takes its lock (waiting at most kSettingsLockWait for
    // another instance; then it goes on without), loads, merges and saves.
    std::optional<SettingsValues> Update(const Merge& merge) override;
    // Creates the folder when needed, writes <path>.<pid>.new and renames it over the file.
    bool Save(const SettingsValues& values);

    // The temporary file a save of this process writes first.
    std::string TemporaryPath() const;

  private:
    std::string m_Path;
};

}  // namespace orv
