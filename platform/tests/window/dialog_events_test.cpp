// User actions reach the handlers: clicks, picks in combo and list boxes, Enter and Escape.
#include <gtest/gtest.h>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::Click;
using window_test::Key;
using window_test::Pick;
using window_test::PressKey;

using Events = std::vector<std::string>;

TEST(DialogEvents, ClicksOnButtonsRadioButtonsAndCheckBoxesAreCommands) {
    RecordingDialog dialog;
    // Click returns whether the control could be clicked. The command number in the recorded event
    // is the control's id.
    EXPECT_TRUE(Click(dialog, kButton));
    EXPECT_TRUE(Click(dialog, kRadioB));
    EXPECT_TRUE(Click(dialog, kCheck));
    EXPECT_EQ(dialog.events, (Events{"command 101", "command 114", "command 116"}));
    EXPECT_TRUE(dialog.IsChecked(kRadioB));
    EXPECT_TRUE(dialog.IsChecked(kCheck));
    // kRadioA and kRadioB share a group, so the second click takes the mark from the first button.
    Click(dialog, kRadioA);
    EXPECT_FALSE(dialog.IsChecked(kRadioB));
}

TEST(DialogEvents, DisabledOrHiddenControlsCannotBeClicked) {
    RecordingDialog dialog;
    EXPECT_FALSE(Click(dialog, kDisabledButton));
    dialog.ShowControl(kButton, false);
    EXPECT_FALSE(Click(dialog, kButton));
    // The button is shown again so that the next refusal can only come from the disabled window.
    dialog.ShowControl(kButton, true);
    dialog.EnableWindow(false);
    EXPECT_FALSE(Click(dialog, kButton));
    EXPECT_FALSE(Click(dialog, 4242));
    // A refused click must leave no event behind either, for any of the four attempts.
    EXPECT_TRUE(dialog.events.empty());
}

// Disabling a window disables its pages, not the windows it owns; an owned window disabled on
// its own stays so.
TEST(DialogEvents, AnOwnedWindowStaysUsableWhileItsOwnerIsDisabled) {
    // The owner is declared first, so it outlives the page and the popups that refer to it.
    RecordingDialog owner;
    // The page template makes this window a child of the owner, while the two popups below, with
    // the same parent but the default template, are windows it owns.
    RecordingDialog page({.parent = &owner}, kTestPage);
    RecordingDialog popup({.parent = &owner});
    RecordingDialog disabledPopup({.parent = &owner});
    // Disabled before the owner is, so that enabling the owner again at the end would reveal a
    // state wrongly restored.
    disabledPopup.EnableWindow(false);
    owner.ShowWindow(true);
    page.ShowWindow(true);
    popup.ShowWindow(true);
    owner.EnableWindow(false);
    EXPECT_FALSE(Click(page, 201));
    EXPECT_TRUE(Click(popup, kButton));
    EXPECT_FALSE(Click(disabledPopup, kButton));
    EXPECT_TRUE(popup.IsWindowEnabled());
    EXPECT_EQ(popup.events, Events{"command 101"});
    // Brings the page back, because it was blocked only through its owner. The popup that was
    // disabled by its own call remains disabled.
    owner.EnableWindow(true);
    EXPECT_TRUE(Click(page, 201));
    EXPECT_FALSE(Click(disabledPopup, kButton));
}

TEST(DialogEvents, PicksNotifyEvenForTheSelectedEntry) {
    RecordingDialog dialog;
    for (const int id : {kDropList, kList}) {
        dialog.AddString(id, "a");
        dialog.AddString(id, "b");
        EXPECT_TRUE(Pick(dialog, id, 1));
        EXPECT_EQ(dialog.GetCurSel(id), 1);
        // The entry is already selected, so the selection does not change, yet the handler must
        // hear of the pick again.
        EXPECT_TRUE(Pick(dialog, id, 1));
        EXPECT_FALSE(Pick(dialog, id, 2));  // no such entry
    }
    // Two events for each list: both picks of entry 1 are reported, and the pick of the missing
    // entry 2 is not.
    EXPECT_EQ(dialog.events,
              (Events{"selection 108", "selection 108", "selection 110", "selection 110"}));
}

TEST(DialogEvents, ProgrammaticSelectionNotifiesNothing) {
    RecordingDialog dialog;
    dialog.AddString(kList, "a");
    dialog.AddString(kList, "b");
    // The same change made by a pick would be reported; made by the program it stays silent, as
    // does emptying the list with an entry selected.
    dialog.SetCurSel(kList, 1);
    dialog.ResetContent(kList);
    EXPECT_TRUE(dialog.events.empty());
}

TEST(DialogEvents, SwallowedEnterAndEscapeNeitherCloseNorPress) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    // kNoId sends the keys without naming a control. The int conversions give the list a single
    // element type, which the range loop needs to deduce it.
    for (const int target : {kNoId, int{kEdit}, int{kMultiEdit}, int{kButton}}) {
        PressKey(dialog, Key::Escape, target);
        PressKey(dialog, Key::Enter, target);
    }
    // Lets pending events run before the checks, so that a close or command that was only queued
    // would still be noticed.
    window_test::ProcessEvents();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(dialog.GetText(kMultiEdit), "");  // not even a line break
}

TEST(DialogEvents, PagesOfASwallowingWindowSwallowToo) {
    RecordingDialog dialog;
    // The page itself does not swallow the keys, so only its parent's setting can keep them from
    // having an effect.
    RecordingDialog page({.parent = &dialog, .swallowEnterEscape = false}, kTestPage);
    dialog.ShowWindow(true);
    page.ShowWindow(true);
    PressKey(page, Key::Escape, 201);
    PressKey(page, Key::Enter, 201);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(page.events.empty());
    EXPECT_TRUE(dialog.events.empty());
}

TEST(DialogEvents, WithoutSwallowingEnterPressesTheDefaultButton) {
    RecordingDialog dialog({.swallowEnterEscape = false});
    dialog.ShowWindow(true);
    // No target control is named, and the default button, id 102, is pressed as if it had been
    // clicked.
    PressKey(dialog, Key::Enter);
    EXPECT_EQ(dialog.events, (Events{"command 102"}));
}

TEST(DialogEvents, WithoutSwallowingEscapeAsksToClose) {
    RecordingDialog dialog({.swallowEnterEscape = false});
    dialog.ShowWindow(true);
    // The request is recorded although it is refused, and the window stays open.
    dialog.closeAllowed = false;
    PressKey(dialog, Key::Escape);
    EXPECT_EQ(dialog.events, (Events{"close request"}));
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.closeAllowed = true;
    // Escape asks to close from inside an edit too, and this time the request is granted.
    PressKey(dialog, Key::Escape, kEdit);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(DialogEvents, RunModalEndsOnClose) {
    RecordingDialog dialog;
    // Posted before RunModal because that call does not return until the dialog closes; the posted
    // function runs once the modal loop is going.
    dialog.Post([&dialog] { dialog.Close(); });
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(DialogEvents, TheCloseButtonGoesThroughTheCloseRequest) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    dialog.closeAllowed = false;
    window_test::PressCloseButton(dialog);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.closeAllowed = true;
    window_test::PressCloseButton(dialog);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Both presses went through the request, the refused one and the granted one.
    EXPECT_EQ(dialog.events, (Events{"close request", "close request"}));
}

}  // namespace
}  // namespace orv::test
