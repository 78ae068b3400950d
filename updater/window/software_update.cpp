#include "updater/window/software_update.h"

#include "updater/resources/software_update_page.h"

namespace orv {

Software_Update::Software_Update(Dialog* parent, TimerService* timers,
                                 SoftwareUpdateActions& actions)
    : Dialog(kSoftwareUpdateTemplate, {.parent = parent, .timers = timers}), m_Actions(actions) {}

void Software_Update::AppendLog(const std::string& text) {
    InsertEditText(software_update::kStatusLog, text);
}

void Software_Update::ClearLog() {
    ReplaceEditText(software_update::kStatusLog, "");
}

void Software_Update::OnCommand(int id) {
    switch (id) {
        case software_update::kSelectFileButton:
            m_Actions.LoadHexFromDialog();
            break;
        case software_update::kClearLogButton:
            ClearLog();
            break;
        case software_update::kProgramUpdateButton:
            m_Actions.ProgramUpdate();
            break;
        default:
            break;
    }
}

void Software_Update::OnSelectionChange(int id) {
    if (id == software_update::kFileList) {
        m_Actions.LoadHexFromList();
    }
}

}  // namespace orv
