// Software_Update, the update page (dialog 140) inside the updater's main window: target
// indicators, version, file list, "Select Flash Hexfile", progress bar, "Program Update", the
// status log and "Clear Log". Loading and programming run on the main window, which the page
// hands them to.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace orv {

// The page's commands that the main window carries out.
class SoftwareUpdateActions {
  public:
    virtual ~SoftwareUpdateActions() = default;
    virtual void LoadHexFromDialog() = 0;  // "Select Flash Hexfile"
    virtual void LoadHexFromList() = 0;    // a pick in the file list
    virtual void ProgramUpdate() = 0;      // "Program Update"
};

class Software_Update : public Dialog {
  public:
    Software_Update(Dialog* parent, TimerService* timers, SoftwareUpdateActions& actions);

    // Status log: a text lands at the caret (the end of the log unless the operator clicked
    // into it), in place of any selection; texts carry their own "\r\n" line breaks.
    void AppendLog(const std::string& text);
    void ClearLog();

  protected:
    void OnCommand(int id) override;
    void OnSelectionChange(int id) override;

  private:
    SoftwareUpdateActions& m_Actions;
};

}  // namespace orv
