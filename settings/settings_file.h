// The settings of a program as a text file (settings_text.h), written whole through a temporary
// file and a rename, so that a crash or a full disk in the middle of a write leaves the old file
// as it was. Linux (and any POSIX system).
#pragma once

#include <string>

#include "settings/settings_store.h"

namespace orv {

// $XDG_CONFIG_HOME/<program>/settings, or $HOME/.config/<program>/settings when that variable
// is not set or not an absolute path; empty without either. Reads the environment.
std::string UserSettingsFilePath(const std::string& program);

class SettingsFile : public SettingsBackend {
  public:
    explicit SettingsFile(std::string path) : m_Path(std::move(path)) {}

    // Nothing when the file is missing, not a regular file, unreadable, larger than
    // kMaxSettingsFileBytes or damaged.
    SettingsValues Load() override;
    // Creates the folder when needed, writes <path>.<pid>.new and renames it over the file.
    bool Save(const SettingsValues& values) override;

    // The temporary file a save of this process writes first.
    std::string TemporaryPath() const;

  private:
    std::string m_Path;
};

}  // namespace orv
