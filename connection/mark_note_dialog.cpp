/*
 * Asks for a note in a modal dialog: OnCommand leaves the answer in m_Note, and Ask returns it
 * once RunModal ends.
 */
#include "connection/mark_note_dialog.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace mark_note_dlg;

constexpr ControlTemplate kControls[] = {
    {kNoId, Text, "Note for the traffic log:", 7, 7, 206, 8},
    {kNoteEdit, Edit, "", 7, 18, 206, 12, kStyleNone, kNoteLimit},
    {kOkButton, DefaultPushButton, "OK", 109, 37, 50, 14, kGroupStart},
    {kCancelButton, PushButton, "Cancel", 163, 37, 50, 14},
};

const DialogTemplate kMarkNoteTemplate = {
    kDialogId, "Mark Traffic Log", 220, 58, "Verdana", 8, kDialogSystemMenu | kDialogCaption,
    kControls,
};

}  // namespace

MarkNoteDialog::MarkNoteDialog(Dialog* parent)
    : Dialog(kMarkNoteTemplate,
             {.parent = parent, .timers = nullptr, .swallowEnterEscape = false}) {}

std::optional<std::string> MarkNoteDialog::Ask() {
    // Drops the answer of an earlier run, so closing without OK cannot return an old note.
    m_Note.reset();
    RunModal();
    return m_Note;
}

void MarkNoteDialog::OnCommand(int id) {
    if (id == kOkButton) {
        // OK on an empty field still sets m_Note, to an empty text, which differs from the nullopt
        // of Cancel.
        m_Note = GetText(kNoteEdit);
        Close();
    } else if (id == kCancelButton) {
        m_Note.reset();
        Close();
    }
}

}  // namespace orv
