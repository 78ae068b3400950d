// Loading a HEX file into the flash image, from the open-file dialog or from the file list, and
// showing the outcome on the update page.
#include <optional>
#include <string>

#include "updater/hex/hex_reader.h"
#include "updater/resources/software_update_page.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv {

namespace {

constexpr const char* kHexFileFilter = "hex File(*.hex)|*.HEX||";

}  // namespace

void CTembrikDlg::LoadHexFromDialog() {
    const std::optional<std::string> path = m_Prompts.OpenFile(kHexFileFilter);
    if (!path) {
        // Nothing changes; the result line tells what is loaded already.
        ShowLoadResult(kHexOk);
        return;
    }
    m_Page.ClearLog();
    std::string log;
    const HexLoadResult load = LoadHexFile(*path, *m_Image, log);
    if (load.opened) {
        m_Page.InsertString(software_update::kFileList, 0, *path);
        m_Page.SetCurSel(software_update::kFileList, 0);
    }
    ShowLoad(load, log);
}

void CTembrikDlg::LoadHexFromList() {
    const int index = m_Page.GetCurSel(software_update::kFileList);
    const std::string path = m_Page.GetItemText(software_update::kFileList, index);
    m_Page.ClearLog();
    std::string log;
    ShowLoad(LoadHexFile(path, *m_Image, log), log);
}

void CTembrikDlg::LoadHexPath(const std::string& path) {
    m_Page.InsertString(software_update::kFileList, 0, path);
    m_Page.SetCurSel(software_update::kFileList, 0);
    LoadHexFromList();
}

void CTembrikDlg::ShowLoad(const HexLoadResult& load, const std::string& log) {
    m_Page.AppendLog(log);
    if (load.parse.versionRecordSeen) {
        DrawTargetIndicators();
    }
    // Once an end-of-file record was read, the button stays enabled; the sequence itself
    // refuses an image whose last load was not complete.
    if (load.parse.endRecordSeen) {
        m_Page.EnableControl(software_update::kProgramUpdateButton, true);
    }
    if (load.parsed) {
        m_Page.SetText(software_update::kVersion, VersionText(*m_Image));
    }
    ShowLoadResult(load.parse.result);
}

void CTembrikDlg::ShowLoadResult(int result) {
    m_Page.AppendLog(LoadResultText(result, *m_Image));
    if (result >= 0 && m_Image->size > 0) {
        m_Page.SetProgressRange(software_update::kProgress, 0, m_Image->size);
        m_Page.SetProgressPos(software_update::kProgress, 0);
    }
}

}  // namespace orv
