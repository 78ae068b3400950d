// Loading a HEX file into the flash image, from the open-file dialog or from the file list, and
// showing the outcome on the update page. A load during an update changes the image of the next
// run only (the running one has its own copy) and leaves the progress bar to the running one.
#include <filesystem>
#include <optional>
#include <string>

#include "settings/recent_files.h"
#include "updater/hex/hex_reader.h"
#include "updater/hex/load_log.h"
#include "updater/resources/software_update_page.h"
#include "updater/window/tembrik_dlg.h"

namespace orv {

namespace {

constexpr const char* kHexFileFilter = "hex File(*.hex)|*.HEX||";
// The setting of the recent HEX files (recent-hex.1 the newest).
constexpr const char* kRecentHexSetting = "recent-hex";

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder a file is in, for the open-file dialog to start there; empty for a bare name.
std::string FolderOf(const std::string& path) {
    return Utf8(std::filesystem::u8path(path).parent_path());
}

// The full path of a file named relative to the working folder (a program argument), so that a
// later run finds it from wherever it starts; the path itself when that cannot be found out.
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full =
        std::filesystem::absolute(std::filesystem::u8path(path), error);
    return error ? path : Utf8(full);
}

}  // namespace

void CTembrikDlg::LoadHexFromDialog() {
    std::string folder;
    if (m_Settings != nullptr) {
        const std::vector<std::string> recent = RecentFiles(*m_Settings, kRecentHexSetting);
        folder = recent.empty() ? std::string() : FolderOf(recent.front());
    }
    const std::optional<std::string> path = m_Prompts.OpenFile(kHexFileFilter, folder);
    if (!path) {
        // Nothing changes. Outside an update the result line tells what is loaded already.
        if (!m_Sequence.Running()) {
            ShowLoadResult(HexResult::Ok);
        }
        return;
    }
    m_Page.ClearLog();
    const HexLoadResult load = LoadHexFile(*path, *m_Image);
    if (load.Opened()) {
        m_Page.InsertString(software_update::kFileList, 0, *path);
        m_Page.SetCurSel(software_update::kFileList, 0);
    }
    ShowLoad(*path, load);
}

void CTembrikDlg::LoadHexFromList() {
    const int index = m_Page.GetCurSel(software_update::kFileList);
    const std::string path = m_Page.GetItemText(software_update::kFileList, index);
    m_Page.ClearLog();
    ShowLoad(path, LoadHexFile(path, *m_Image));
}

// The file list starts with the files of earlier runs, newest first; none is loaded until the
// operator picks one.
void CTembrikDlg::OfferRecentFiles() {
    if (m_Settings == nullptr) {
        return;
    }
    for (const std::string& path : RecentFiles(*m_Settings, kRecentHexSetting)) {
        m_Page.AddString(software_update::kFileList, path);
    }
}

void CTembrikDlg::RememberHexFile(const std::string& path) {
    if (m_Settings != nullptr) {
        AddRecentFile(*m_Settings, kRecentHexSetting, FullPath(path));
    }
}

void CTembrikDlg::LoadHexPath(const std::string& path) {
    m_Page.InsertString(software_update::kFileList, 0, path);
    m_Page.SetCurSel(software_update::kFileList, 0);
    LoadHexFromList();
}

// Only a file that loaded as a flash image that can be programmed is remembered for the next
// runs: not an empty file, nor one without records (any other file's bytes parse to nothing).
void CTembrikDlg::ShowLoad(const std::string& path, const HexLoadResult& load) {
    if (load.Parsed() && m_Image->complete) {
        RememberHexFile(path);
    }
    m_Page.AppendLog(LoadReadingText(path, load));
    if (load.parse.versionRecordSeen) {
        DrawTargetIndicators();
    }
    // Once an end-of-file record was read, the button stays enabled; the sequence itself
    // refuses an image whose last load was not complete.
    if (load.parse.endRecordSeen) {
        m_Page.EnableControl(software_update::kProgramUpdateButton, true);
    }
    if (load.Parsed()) {
        m_Page.SetText(software_update::kVersion, VersionText(*m_Image));
    }
    ShowLoadResult(load.parse.result);
    if (!load.Opened()) {
        m_Page.AppendLog("\r\n" + UnreadableText(path, load));
    }
}

void CTembrikDlg::ShowLoadResult(HexResult result) {
    m_Page.AppendLog(LoadResultText(result, *m_Image));
    if (result == HexResult::Ok && m_Image->size > 0 && !m_Sequence.Running()) {
        ShowProgressStart();
    }
}

void CTembrikDlg::ShowProgressStart() {
    m_Page.SetProgressRange(software_update::kProgress, 0, m_Image->size);
    m_Page.SetProgressPos(software_update::kProgress, 0);
}

}  // namespace orv
