// A small dialog with one control of each kind, and a dialog that records its notifications.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace orv::test {

// The ids count up from 101, so kDropList is 108 and kList is 110. Tests compare such numbers
// inside event strings like "selection 110": a new id put in the middle shifts those after it and
// breaks them.
enum : int {
    kButton = 101,
    kDefaultButton,
    kGroup,
    kLeftText,
    kCentreText,
    kRightText,
    kPlaceholder,
    kDropList,
    kCombo,
    kList,
    kEdit,
    kMultiEdit,
    kRadioA,
    kRadioB,
    kRadioC,
    kCheck,
    kProgress,
    kSortedList,
    kDisabledButton,
    kHiddenText,
};

// Each entry gives id, kind, text, x, y, width and height, then a style where one is needed. The
// order matters: kGroupStart stands on radio buttons A and C but not on B, and tests that take the
// first Qt widget of a class rely on kList coming before kSortedList and kDropList before kCombo.
inline constexpr std::array kControls{
    ControlTemplate{kButton, ControlKind::PushButton, "Press", 10, 10, 50, 14},
    ControlTemplate{kDefaultButton, ControlKind::DefaultPushButton, "OK", 70, 10, 50, 14},
    ControlTemplate{kGroup, ControlKind::GroupBox, "Group", 5, 30, 150, 60},
    ControlTemplate{kLeftText, ControlKind::Text, "Left", 10, 40, 40, 8},
    ControlTemplate{kCentreText, ControlKind::Text, "Centre", 55, 40, 40, 8, kAlignCenter},
    ControlTemplate{kRightText, ControlKind::Text, "Right", 100, 40, 40, 8, kAlignRight},
    ControlTemplate{kPlaceholder, ControlKind::Placeholder, "", 10, 55, 12, 12},
    ControlTemplate{kDropList, ControlKind::DropList, "", 160, 10, 60, 80},
    ControlTemplate{kCombo, ControlKind::ComboBox, "typed", 160, 30, 60, 80},
    ControlTemplate{kList, ControlKind::ListBox, "", 160, 50, 60, 40},
    ControlTemplate{kEdit, ControlKind::Edit, "", 10, 100, 80, 12, kStyleNone, 8},
    ControlTemplate{kMultiEdit, ControlKind::Edit, "", 10, 115, 100, 40, kMultiline | kVScroll},
    ControlTemplate{kNoId, ControlKind::Text, "unnamed", 230, 100, 30, 8},
    ControlTemplate{kRadioA, ControlKind::RadioButton, "A", 120, 100, 30, 10, kGroupStart},
    ControlTemplate{kRadioB, ControlKind::RadioButton, "B", 120, 112, 30, 10},
    ControlTemplate{kRadioC, ControlKind::RadioButton, "C", 120, 124, 30, 10, kGroupStart},
    ControlTemplate{kCheck, ControlKind::CheckBox, "Check", 160, 100, 50, 10},
    ControlTemplate{kProgress, ControlKind::Progress, "", 10, 160, 150, 10},
    ControlTemplate{kSortedList, ControlKind::ListBox, "", 230, 10, 50, 40, kSorted},
    ControlTemplate{kDisabledButton, ControlKind::PushButton, "Off", 230, 60, 40, 14, kDisabled},
    ControlTemplate{kHiddenText, ControlKind::Text, "Hidden", 230, 80, 40, 8, kHidden},
};

inline constexpr DialogTemplate kTestDialog{
    900, "Test", 300, 180, "Verdana", 8, kDialogCaption | kDialogSystemMenu, kControls,
};

inline constexpr std::array<ControlTemplate, 1> kPageControls{
    ControlTemplate{201, ControlKind::PushButton, "Page button", 5, 5, 50, 14},
};
// A child page with an empty title and a single button, for tests that need a second, smaller
// template.
inline constexpr DialogTemplate kTestPage{901,       "", 120,          60,
                                          "Verdana", 8,  kDialogChild, kPageControls};

// Turns each notification into a line of text in the order of arrival. Tests compare the whole
// list, so a missing, doubled or misplaced notification fails them. The overrides replace the base
// class's handlers without calling them.
class RecordingDialog : public Dialog {
  public:
    explicit RecordingDialog(DialogOptions options = {}, const DialogTemplate& tmpl = kTestDialog)
        : Dialog(tmpl, options) {}

    // Grows with each notification and is not emptied here; a test that wants a fresh start clears
    // it itself.
    std::vector<std::string> events;
    // Set to false, a close request is noted but Close is not called.
    bool closeAllowed = true;

  protected:
    void OnCommand(int id) override { events.push_back("command " + std::to_string(id)); }
    void OnSelectionChange(int id) override { events.push_back("selection " + std::to_string(id)); }
    void OnTimer(int id) override { events.push_back("timer " + std::to_string(id)); }
    void OnCloseRequest() override {
        // Noted before the decision, so a refused request shows up as well.
        events.push_back("close request");
        if (closeAllowed) {
            Close();
        }
    }
};

}  // namespace orv::test
