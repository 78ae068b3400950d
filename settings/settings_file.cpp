#include "settings/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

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
    return ParseSettingsText(file.bytes).value_or(SettingsValues{});
}

std::string SettingsFile::TemporaryPath() const {
    return TemporaryFileFor(m_Path);
}

bool SettingsFile::Save(const SettingsValues& values) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path(), error);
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
