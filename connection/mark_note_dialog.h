// The window "Mark Traffic Log" asks for the operator's one-line note for the traffic log: the
// note's edit, OK and Cancel.
#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"

namespace orv {

namespace mark_note_dlg {
constexpr int kDialogId = 160;
constexpr int kNoteEdit = 1601;
constexpr int kOkButton = 1602;
constexpr int kCancelButton = 1603;
constexpr int kNoteLimit = 200;  // characters
}  // namespace mark_note_dlg

class MarkNoteDialog : public Dialog {
  public:
    explicit MarkNoteDialog(Dialog* parent);

    // Runs the window modally: the note when OK ended it, nothing when Cancel or its close
    // button did.
    std::optional<std::string> Ask();
    // The note OK took, nothing before OK or after Cancel.
    const std::optional<std::string>& Note() const { return m_Note; }

  protected:
    void OnCommand(int id) override;

  private:
    std::optional<std::string> m_Note;
};

}  // namespace orv
