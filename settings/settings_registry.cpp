#include "settings/settings_registry.h"

#include <windows.h>

#include <vector>

#include "base/win32_text.h"

namespace orv {

namespace {

// Names and values go to the registry and come back exactly: text that is not well formed
// converts to nothing.
std::wstring Wide(const std::string& text) {
    return WidenUtf8(text, IllFormedText::Refuse);
}

std::string Narrow(const std::wstring& wide) {
    return NarrowToUtf8(wide.data(), wide.size(), IllFormedText::Refuse);
}

std::wstring KeyPath(const std::string& program) {
    return L"Software\\" + Wide(program);
}

// The names of the key's values, up to one more than a store keeps.
std::vector<std::wstring> ValueNames(HKEY key) {
    std::vector<std::wstring> names;
    // Stopping at one name over the limit is enough for Load to see that the key holds too many.
    for (DWORD index = 0; names.size() <= kMaxSettingsCount; ++index) {
        // Room for the longest valid name, its terminator and one character more.
        wchar_t name[kMaxSettingNameBytes + 2];
        // Set anew on each pass, because the call overwrites it with the length of the name it
        // found.
        DWORD length = static_cast<DWORD>(std::size(name));
        const LONG status =
            RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) {
            names.emplace_back();  // too long to be a setting: counted, never read
            continue;
        }
        if (status != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return names;
}

// A string value of at most kMaxSettingValueBytes characters; nullopt for anything else.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& name) {
    // One character more than the longest value, for the terminator; the query fails for data that
    // does not fit, which gives nullopt.
    std::vector<wchar_t> data(kMaxSettingValueBytes + 1);
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &bytes) != ERROR_SUCCESS ||
        type != REG_SZ || bytes % sizeof(wchar_t) != 0) {
        return std::nullopt;
    }
    // "COM3" stored with its terminator is 10 bytes, so 5 characters here and 4 after the loop.
    size_t length = bytes / sizeof(wchar_t);
    // The terminator is stored with the text, or not at all when another program wrote it.
    while (length > 0 && data[length - 1] == L'\0') {
        --length;
    }
    return std::wstring(data.data(), length);
}

// The key's valid values; nothing when it holds more values than a store keeps.
SettingsValues LoadValues(HKEY key) {
    SettingsValues values;
    const std::vector<std::wstring> names = ValueNames(key);
    if (names.size() > kMaxSettingsCount) {
        return values;
    }
    for (const std::wstring& wideName : names) {
        const std::string name = Narrow(wideName);
        const std::optional<std::wstring> wideValue =
            name.empty() ? std::nullopt : ReadString(key, wideName);
        if (!wideValue) {
            continue;
        }
        std::string value = Narrow(*wideValue);
        if (IsValidSettingName(name) && IsValidSettingValue(value) &&
            (!value.empty() || wideValue->empty())) {
            values.emplace(name, std::move(value));
        }
    }
    return values;
}

bool WriteString(HKEY key, const std::string& name, const std::string& value) {
    const std::wstring wide = Wide(value);
    const DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()), bytes) == ERROR_SUCCESS;
}

}  // namespace

SettingsValues SettingsRegistry::Load() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(m_Program).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return {};
    }
    SettingsValues values = LoadValues(key);
    RegCloseKey(key);
    return values;
}

std::optional<SettingsValues> SettingsRegistry::Update(const Merge& merge) {
    HKEY key = nullptr;
    const bool opened = RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(m_Program).c_str(), 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                                        &key, nullptr) == ERROR_SUCCESS;
    // A key that cannot be written may still be read: the merge starts from its values.
    const SettingsValues stored = opened ? LoadValues(key) : Load();
    const std::optional<SettingsValues> values = merge(stored);
    bool ok = opened && values;
    if (ok) {
        for (const auto& [name, value] : stored) {
            if (values->count(name) == 0) {
                ok = RegDeleteValueW(key, Wide(name).c_str()) == ERROR_SUCCESS && ok;
            }
        }
        for (const auto& [name, value] : *values) {
            const auto old = stored.find(name);
            if (old == stored.end() || old->second != value) {
                ok = WriteString(key, name, value) && ok;
            }
        }
    }
    if (opened) {
        RegCloseKey(key);
    }
    return ok ? values : std::nullopt;
}

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& program) {
    return std::make_unique<SettingsStore>(std::make_unique<SettingsRegistry>(program));
}

}  // namespace orv
