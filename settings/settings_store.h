// Named values that a program keeps for its user between runs: the last port, recent files,
// window positions. Every value is text; the store refuses names and values it could not keep
// intact, and what a backend loads passes the same checks, so that a damaged or hostile store
// gives the program its defaults and never anything it could not handle.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv {

using SettingsValues = std::map<std::string, std::string>;

// Where the values live between runs: a file on Linux, the registry on Windows. Several
// instances of a program share one backend, so a change is made to the values stored at that
// moment, never to a copy read earlier.
class SettingsBackend {
  public:
    // The values to keep, made from those stored now; nullopt keeps the stored ones unwritten.
    using Merge = std::function<std::optional<SettingsValues>(const SettingsValues& stored)>;

    virtual ~SettingsBackend() = default;
    // The stored values that are valid; empty when there are none.
    virtual SettingsValues Load() = 0;
    // Reads the stored values, calls `merge` once with them and stores what it returns, without
    // another instance writing in between. The values stored afterwards; nullopt when `merge`
    // kept them or writing failed (the stored values then stay as they were).
    virtual std::optional<SettingsValues> Update(const Merge& merge) = 0;
};

// Limits of what a store keeps.
constexpr size_t kMaxSettingNameBytes = 64;
constexpr size_t kMaxSettingValueBytes = 4096;
constexpr size_t kMaxSettingsCount = 256;

// A name is 1 to 64 ASCII letters, digits, '.', '-' and '_'.
bool IsValidSettingName(const std::string& name);
// A value is valid UTF-8 of at most 4096 bytes without control characters (so it fits on one
// line of a text file and in a registry string).
bool IsValidSettingValue(const std::string& value);
// `values` as a store keeps them: only valid names and values, at most kMaxSettingsCount; an
// input with anything else is thrown away whole (nullopt), being damaged.
std::optional<SettingsValues> CheckedSettings(SettingsValues values);

class SettingsStore {
  public:
    // Loads the backend's values; a null backend keeps them in memory only.
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);

    std::optional<std::string> Get(const std::string& name) const;
    // Keeps `value` under `name` (an empty value forgets the name) and saves at once, into the
    // values stored at that moment: only the names changed here are written, so that values
    // another instance stored meanwhile stay. Refused (false, nothing changes) for an invalid
    // name or value or a full store; false too when saving failed (the value is kept for this
    // run). Get then gives the stored values, this instance's and the others'.
    bool Set(const std::string& name, const std::string& value);
    // Set for each of `changes`, all or none, saved once.
    bool SetAll(const SettingsValues& changes);
    // Set for the changes that `changes` makes from the stored values (Get inside it gives
    // them), all or none, saved once: a change that depends on earlier values, such as a list.
    bool Update(const std::function<SettingsValues(const SettingsStore& stored)>& changes);

  private:
    // `changes` applied to m_Values; nullopt for an invalid name or value or too many values.
    std::optional<SettingsValues> Applied(const SettingsValues& changes) const;

    std::unique_ptr<SettingsBackend> m_Backend;
    SettingsValues m_Values;
};

// The user's store of `program` (a plain name such as "orvanel"): on Linux the file
// $XDG_CONFIG_HOME/<program>/settings (else ~/.config/...), on Windows the registry key
// HKEY_CURRENT_USER\Software\<program>. Without a place to keep them, the values live in memory.
std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& program);

}  // namespace orv
