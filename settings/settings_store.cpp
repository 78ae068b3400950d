/*
 * Checks names and values, and keeps a copy of the stored values that Get reads without going to
 * the backend. Set and SetAll both end in Update, which refreshes that copy inside the backend's
 * merge call before Applied works out the new values.
 */
#include "settings/settings_store.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"

namespace orv {

bool IsValidSettingName(const std::string& name) {
    if (name.empty() || name.size() > kMaxSettingNameBytes) {
        return false;
    }
    // Explicit ranges do not depend on the locale. They also shut out '=' and '#', which the text
    // file uses as separator and comment mark.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

bool IsValidSettingValue(const std::string& value) {
    if (value.size() > kMaxSettingValueBytes || !IsValidUtf8(value)) {
        return false;
    }
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20 without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::optional<SettingsValues> CheckedSettings(SettingsValues values) {
    if (values.size() > kMaxSettingsCount) {
        return std::nullopt;
    }
    for (const auto& [name, value] : values) {
        if (!IsValidSettingName(name) || !IsValidSettingValue(value)) {
            return std::nullopt;
        }
    }
    return values;
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend)
    : m_Backend(std::move(backend)) {
    if (m_Backend) {
        m_Values = CheckedSettings(m_Backend->Load()).value_or(SettingsValues{});
    }
}

std::optional<std::string> SettingsStore::Get(const std::string& name) const {
    const auto found = m_Values.find(name);
    if (found == m_Values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SettingsStore::Set(const std::string& name, const std::string& value) {
    return SetAll({{name, value}});
}

bool SettingsStore::SetAll(const SettingsValues& changes) {
    return Update([&changes](const SettingsStore&) { return changes; });
}

bool SettingsStore::Update(
    const std::function<SettingsValues(const SettingsStore& stored)>& changes) {
    if (!m_Backend) {
        std::optional<SettingsValues> values = Applied(changes(*this));
        if (values) {
            m_Values = std::move(*values);
        }
        return values.has_value();
    }
    enum class Outcome { kRefused, kUnchanged, kChanged };
    // The backend returns nullopt both for a declined merge and for a failed write; the outcome,
    // set inside the merge, tells them apart.
    Outcome outcome = Outcome::kRefused;
    const std::optional<SettingsValues> stored =
        m_Backend->Update([&](const SettingsValues& current) -> std::optional<SettingsValues> {
            // Comes before `changes` runs, so that Get inside it sees the stored values. A refused
            // change therefore still leaves this copy refreshed.
            m_Values = CheckedSettings(current).value_or(SettingsValues{});
            std::optional<SettingsValues> values = Applied(changes(*this));
            // Setting the value already stored, or forgetting a name that is not there, succeeds
            // without a write.
            if (!values || *values == m_Values) {
                outcome = values ? Outcome::kUnchanged : Outcome::kRefused;
                return std::nullopt;
            }
            outcome = Outcome::kChanged;
            m_Values = *values;  // kept for this run even when writing fails
            return values;
        });
    if (stored) {
        m_Values = *stored;
    }
    return outcome == Outcome::kUnchanged || (outcome == Outcome::kChanged && stored);
}

// Works on a copy, so a refusal halfway through leaves m_Values alone.
std::optional<SettingsValues> SettingsStore::Applied(const SettingsValues& changes) const {
    SettingsValues values = m_Values;
    for (const auto& [name, value] : changes) {
        if (!IsValidSettingName(name) || !IsValidSettingValue(value)) {
            return std::nullopt;
        }
        if (value.empty()) {
            values.erase(name);
        } else {
            values[name] = value;
        }
    }
    // Counted after all changes: with 256 values stored, removing one and adding another in the
    // same call still fits.
    if (values.size() > kMaxSettingsCount) {
        return std::nullopt;
    }
    return values;
}

}  // namespace orv
