// The settings of a program as string values of the registry key
// HKEY_CURRENT_USER\Software\<program>. Windows.
#pragma once

#include <string>

#include "settings/settings_store.h"

namespace orv {

class SettingsRegistry : public SettingsBackend {
  public:
    explicit SettingsRegistry(std::string program) : m_Program(std::move(program)) {}

    // The key's string values with valid names and values; others (another type, too long,
    // not text) are passed over. Nothing when the key is missing or holds too many values.
    SettingsValues Load() override;
    // Creates the key when needed, loads its values, merges and writes, one by one, only the
    // values that differ from those loaded: a value set or removed, never the others, so that
    // what another instance wrote to other names stays. False when a write failed (the values
    // written before it stay).
    std::optional<SettingsValues> Update(const Merge& merge) override;

  private:
    std::string m_Program;
};

}  // namespace orv
