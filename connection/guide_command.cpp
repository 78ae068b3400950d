/*
 * Finds a program's HTML guide on disk and opens it from a window-menu command. The search runs
 * each time the command is chosen, not when it is added, so a guide installed meanwhile is found.
 * A missing guide and a refusing opener each end in a message box.
 */
#include "connection/guide_command.h"

#include <filesystem>
#include <system_error>

#include "base/format.h"
#include "platform/application.h"
#include "platform/open_document.h"

namespace orv {

namespace {

// Paths from and to the programs' UTF-8 texts (Windows keeps paths in UTF-16).
std::filesystem::path PathOf(const std::string& utf8) {
    // The char8_t string marks the bytes as UTF-8; a plain std::string would be read in the
    // system's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::optional<std::string> FindGuide(const std::string& executableFolder,
                                     const std::string& program) {
    // An empty folder would turn both candidates into paths relative to the current directory.
    if (executableFolder.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path folder = PathOf(executableFolder);
    const std::string file = program + ".html";
    // From /usr/bin this tries /usr/share/doc/orvanel/guide first, then /usr/bin/guide. A trailing
    // slash would make parent_path() return /usr/bin itself.
    for (const std::filesystem::path& guide :
         {folder.parent_path() / "share" / "doc" / "orvanel" / "guide" / file,
          folder / "guide" / file}) {
        // With an error_code, a failed lookup does not throw and the next candidate is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(guide, error)) {
            return TextOf(guide.lexically_normal());
        }
    }
    return std::nullopt;
}

void AddGuideCommand(Dialog& window, Prompts& prompts, const std::string& program,
                     const std::string& executableFolder, DocumentOpener open) {
    // `prompts` is held by reference and must outlive the command; the rest is copied or moved in.
    AddWindowMenuCommand(
        window, kGuideMenuText, [&prompts, program, executableFolder, open = std::move(open)] {
            const std::optional<std::string> guide = FindGuide(executableFolder, program);
            if (!guide) {
                prompts.MessageBox(Format(kGuideMissingMessage, (program + ".html").c_str()),
                                   Buttons::Ok, Icon::Exclamation);
                return;
            }
            if (const std::optional<std::string> failed = open(*guide)) {
                prompts.MessageBox(Format(kGuideNotOpenedMessage, failed->c_str(), guide->c_str()),
                                   Buttons::Ok, Icon::Exclamation);
            }
        });
}

void AddGuideCommand(Dialog& window, Prompts& prompts, const std::string& program) {
    AddGuideCommand(window, prompts, program, ExecutableFolder(), OpenDocument);
}

}  // namespace orv
