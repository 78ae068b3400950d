#include "controller/main/about_box.h"

#include "controller/resources/about_dialog.h"

namespace orv {

// Enter and Escape keep their usual meaning here: both close the box.
CAboutDlg::CAboutDlg(Dialog* parent)
    : Dialog(kAboutDialogTemplate, {.parent = parent, .swallowEnterEscape = false}) {}

void CAboutDlg::OnCommand(int id) {
    if (id == about_dlg::kOkButton) {
        Close();
    }
}

}  // namespace orv
