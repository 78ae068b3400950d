#include "updater/windows/about_box.h"

#include "updater/resources/about_dialog.h"

namespace orv {

// Enter and Escape keep their usual meaning here: both close the box.
CAboutDlg::CAboutDlg(Dialog* parent)
    : Dialog(kTembrikAboutTemplate, {.parent = parent, .swallowEnterEscape = false}) {}

void CAboutDlg::OnCommand(int id) {
    if (id == tembrik_about::kOkButton) {
        Close();
    }
}

}  // namespace orv
