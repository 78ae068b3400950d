// Controls by id: texts, enable and show states, check marks, combo and list boxes, edits and
// progress bars.
#include <gtest/gtest.h>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// Each test gets a fresh dialog built from the default test template, so texts, selections and
// recorded events do not carry over from one test to the next.
class DialogControls : public testing::Test {
  protected:
    RecordingDialog dialog;
};

TEST_F(DialogControls, TextsOfEveryKindReadBack) {
    for (const int id :
         {kButton, kGroup, kLeftText, kCentreText, kRightText, kCheck, kRadioA, kEdit}) {
        // The id is part of the text, so a call that reached the wrong control would show up as a
        // wrong number. The accented letter checks that text outside ASCII survives the way in and
        // out.
        dialog.SetText(id, "T\u00E9xt " + std::to_string(id));
        EXPECT_EQ(dialog.GetText(id), "T\u00E9xt " + std::to_string(id)) << id;
    }
    EXPECT_EQ(dialog.GetText(kButton + 1), "OK");  // the template's own text
    // Line breaks go in and come out as "\r\n", whatever the edit control uses inside.
    dialog.SetText(kMultiEdit, "one\r\ntwo");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "one\r\ntwo");
    // Nothing in this test writes to kCombo, so this is the text it has from its construction.
    EXPECT_EQ(dialog.GetText(kCombo), "typed");
}

TEST_F(DialogControls, UnknownIdsDoNothingAndReadEmpty) {
    // An id that no control of the test dialog has.
    constexpr int unknown = 4242;
    dialog.SetText(unknown, "x");
    dialog.EnableControl(unknown, false);
    dialog.ShowControl(unknown, false);
    dialog.Check(unknown, true);
    dialog.SetCurSel(unknown, 0);
    dialog.SetFont(unknown, 15, 1000);
    dialog.SetTextColor(unknown, kRed);
    dialog.SetProgressPos(unknown, 3);
    dialog.ReplaceEditText(unknown, "x");
    // Each reading call has its own neutral answer for an unknown id: empty text, false, 0
    // entries, an empty rectangle, and -1 where an index is expected.
    EXPECT_EQ(dialog.GetText(unknown), "");
    EXPECT_FALSE(dialog.IsControlEnabled(unknown));
    EXPECT_FALSE(dialog.IsControlVisible(unknown));
    EXPECT_EQ(dialog.AddString(unknown, "x"), -1);
    EXPECT_EQ(dialog.GetCount(unknown), 0);
    EXPECT_EQ(dialog.GetCurSel(unknown), -1);
    EXPECT_EQ(dialog.GetItemText(unknown, 0), "");
    EXPECT_EQ(dialog.ControlRect(unknown), Rect{});
    EXPECT_EQ(dialog.GetText(kNoId), "");  // a control without id cannot be addressed
    // List operations on a control that is no list.
    EXPECT_EQ(dialog.AddString(kButton, "x"), -1);
    // The id exists here, but an edit has no selection, so the answer is the same -1 as for an
    // unknown id.
    EXPECT_EQ(dialog.GetCurSel(kEdit), -1);
}

TEST_F(DialogControls, EnableAndShowFollowTheTemplateAndTheCalls) {
    EXPECT_TRUE(dialog.IsControlEnabled(kButton));
    EXPECT_FALSE(dialog.IsControlEnabled(kDisabledButton));
    EXPECT_TRUE(dialog.IsControlVisible(kButton));
    EXPECT_FALSE(dialog.IsControlVisible(kHiddenText));
    dialog.EnableControl(kButton, false);
    dialog.ShowControl(kHiddenText, true);
    EXPECT_FALSE(dialog.IsControlEnabled(kButton));
    EXPECT_TRUE(dialog.IsControlVisible(kHiddenText));
    // A disabled window keeps its controls' own states.
    dialog.EnableWindow(false);
    EXPECT_FALSE(dialog.IsWindowEnabled());
    // IsControlEnabled reports the control's own state and not whether it can be used now: kButton
    // is off because of the call above, and kCheck still reads enabled inside the disabled window.
    EXPECT_FALSE(dialog.IsControlEnabled(kButton));
    EXPECT_TRUE(dialog.IsControlEnabled(kCheck));
}

TEST_F(DialogControls, RadioGroupsAreExclusiveWithinTheirGroup) {
    dialog.Check(kRadioA, true);
    // Checking kRadioC must leave kRadioA alone, whereas kRadioB below shares its group and clears
    // it.
    dialog.Check(kRadioC, true);  // another group
    EXPECT_TRUE(dialog.IsChecked(kRadioA));
    EXPECT_TRUE(dialog.IsChecked(kRadioC));
    dialog.Check(kRadioB, true);
    EXPECT_FALSE(dialog.IsChecked(kRadioA));
    EXPECT_TRUE(dialog.IsChecked(kRadioB));
    // Leaves the group with no button checked, a state that clicking within the group does not
    // produce.
    dialog.Check(kRadioB, false);  // a radio button can be unchecked by the program
    EXPECT_FALSE(dialog.IsChecked(kRadioB));
    dialog.Check(kCheck, true);
    EXPECT_TRUE(dialog.IsChecked(kCheck));
    dialog.Check(kCheck, false);
    EXPECT_FALSE(dialog.IsChecked(kCheck));
}

TEST_F(DialogControls, ComboAndListBoxesFillSelectAndRead) {
    for (const int id : {kDropList, kCombo, kList}) {
        // Adds the id to the messages, since the checks in the loop don't name the control
        // themselves.
        SCOPED_TRACE(id);
        EXPECT_EQ(dialog.AddString(id, "one"), 0);
        EXPECT_EQ(dialog.AddString(id, "three"), 1);
        // Inserting at 1 moves "three" to index 2. After that -1 means the end, so "four" gets
        // index 3, and 9 lies beyond the end and is refused without adding anything, which leaves
        // four entries.
        EXPECT_EQ(dialog.InsertString(id, 1, "two"), 1);
        EXPECT_EQ(dialog.InsertString(id, -1, "four"), 3);
        EXPECT_EQ(dialog.InsertString(id, 9, "nowhere"), -1);
        EXPECT_EQ(dialog.GetCount(id), 4);
        EXPECT_EQ(dialog.GetCurSel(id), -1);  // filling selects nothing
        EXPECT_EQ(dialog.GetItemText(id, 2), "three");
        // Four entries end at index 3, so 4 is the first index past them; it and -1 read as empty
        // text.
        EXPECT_EQ(dialog.GetItemText(id, 4), "");
        EXPECT_EQ(dialog.GetItemText(id, -1), "");
        dialog.SetCurSel(id, 2);
        EXPECT_EQ(dialog.GetCurSel(id), 2);
        dialog.SetCurSel(id, 7);  // out of range clears
        EXPECT_EQ(dialog.GetCurSel(id), -1);
        // Selects an entry again, because the call before had cleared the selection and -1 would
        // have nothing left to clear.
        dialog.SetCurSel(id, 1);
        dialog.SetCurSel(id, -1);
        EXPECT_EQ(dialog.GetCurSel(id), -1);
        dialog.ResetContent(id);
        EXPECT_EQ(dialog.GetCount(id), 0);
    }
    // Checked after the loop, so it covers adding, inserting, selecting and clearing for all three
    // kinds of list.
    EXPECT_TRUE(dialog.events.empty()) << "programmatic changes notify nothing";
}

TEST_F(DialogControls, SortedListKeepsOrderAndAddReturnsTheIndex) {
    EXPECT_EQ(dialog.AddString(kSortedList, "beta"), 0);
    // "Alpha" goes before "beta" and takes index 0, so an index returned earlier may no longer fit
    // after the next add.
    EXPECT_EQ(dialog.AddString(kSortedList, "Alpha"), 0);
    EXPECT_EQ(dialog.AddString(kSortedList, "gamma"), 2);
    // The list holds Alpha, beta, gamma at this point. The second "beta" goes behind the first and
    // before "gamma", which makes its index 2 and moves "gamma" to 3.
    EXPECT_EQ(dialog.AddString(kSortedList, "beta"), 2);  // after its equal
    EXPECT_EQ(dialog.GetItemText(kSortedList, 0), "Alpha");
    EXPECT_EQ(dialog.GetItemText(kSortedList, 3), "gamma");
}

TEST_F(DialogControls, DropListTextSelectsTheMatchingEntry) {
    for (const char* port : {"COM1", "COM10", "/dev/pts/3"}) {
        dialog.AddString(kDropList, port);
    }
    // Matching ignores case: "com10" finds "COM10" at index 1.
    dialog.SetText(kDropList, "com10");
    EXPECT_EQ(dialog.GetCurSel(kDropList), 1);
    dialog.SetText(kDropList, "COM1");  // exact match before the prefix of COM10
    EXPECT_EQ(dialog.GetCurSel(kDropList), 0);
    // No entry equals this text, so the entry that begins with it is selected, and reading back
    // gives the full entry instead of the text that was set.
    dialog.SetText(kDropList, "/dev/pts");
    EXPECT_EQ(dialog.GetText(kDropList), "/dev/pts/3");
    // The selection stays at index 2, left there by the prefix match above.
    dialog.SetText(kDropList, "LPT1");  // no match keeps the selection
    EXPECT_EQ(dialog.GetCurSel(kDropList), 2);
    // A list box's text is its selected entry.
    dialog.AddString(kList, "x");
    // The list has an entry, but none is selected yet, so its text is empty.
    EXPECT_EQ(dialog.GetText(kList), "");
    dialog.SetCurSel(kList, 0);
    EXPECT_EQ(dialog.GetText(kList), "x");
}

TEST_F(DialogControls, EditsReplaceAndAppend) {
    dialog.ReplaceEditText(kMultiEdit, "Start\r\n");
    // Appending adds no line break of its own; the breaks in the result are those in the given
    // texts.
    dialog.AppendEditText(kMultiEdit, "Step 1\r\n");
    dialog.AppendEditText(kMultiEdit, "Step 2");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "Start\r\nStep 1\r\nStep 2");
    dialog.ReplaceEditText(kMultiEdit, "fresh");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "fresh");
    dialog.ReplaceEditText(kEdit, "12");
    dialog.AppendEditText(kEdit, "34");
    EXPECT_EQ(dialog.GetText(kEdit), "1234");
    // The text has nine characters; the first eight are kept and the "9" is cut off, so the limit
    // binds the program's text as well as typing.
    dialog.ReplaceEditText(kEdit, "123456789");  // the template limits it to 8 characters
    EXPECT_EQ(dialog.GetText(kEdit), "12345678");
}

TEST_F(DialogControls, EditsInsertAtTheCaretWhereverTheOperatorPutIt) {
    dialog.InsertEditText(kMultiEdit, "one ");
    dialog.InsertEditText(kMultiEdit, "two\r\n");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "one two\r\n") << "the caret follows inserted text";
    // Position 4 lies right after "one ". The next insertion gives "one 1\r\ntwo\r\n" and leaves
    // the caret behind its line break, so "2 " lands in front of "two".
    ASSERT_TRUE(window_test::PlaceCaret(dialog, kMultiEdit, 4));
    dialog.InsertEditText(kMultiEdit, "1\r\n");
    dialog.InsertEditText(kMultiEdit, "2 ");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "one 1\r\n2 two\r\n");
    // After the text is emptied the old caret position no longer exists, and the next insertion
    // must start at the beginning.
    dialog.ReplaceEditText(kMultiEdit, "");
    dialog.InsertEditText(kMultiEdit, "fresh");
    EXPECT_EQ(dialog.GetText(kMultiEdit), "fresh");
    dialog.ReplaceEditText(kEdit, "1234");
    // The caret stands after "1234" and four characters of room are left, so "5678" goes in and
    // the "9" is dropped. The insertion is shortened, not refused.
    dialog.InsertEditText(kEdit, "56789");  // the template limits it to 8 characters
    EXPECT_EQ(dialog.GetText(kEdit), "12345678");
    dialog.InsertEditText(4242, "x");  // unknown id: nothing
}

TEST_F(DialogControls, ProgressKeepsItsPositionInsideTheRange) {
    EXPECT_EQ(dialog.GetProgressPos(kProgress), 0);
    dialog.SetProgressRange(kProgress, 0, 13);
    dialog.SetProgressPos(kProgress, 5);
    EXPECT_EQ(dialog.GetProgressPos(kProgress), 5);
    dialog.SetProgressPos(kProgress, 20);
    // A position outside the range is moved to the nearest end: 20 becomes 13, and -3 below
    // becomes 0.
    EXPECT_EQ(dialog.GetProgressPos(kProgress), 13);
    dialog.SetProgressPos(kProgress, -3);
    EXPECT_EQ(dialog.GetProgressPos(kProgress), 0);
    // Changing the range also corrects the stored position: 0 lies below the new minimum and
    // becomes 5 without another SetProgressPos.
    dialog.SetProgressRange(kProgress, 5, 10);
    EXPECT_EQ(dialog.GetProgressPos(kProgress), 5);
}

TEST_F(DialogControls, WindowStartsHiddenAndShows) {
    EXPECT_EQ(dialog.TemplateId(), 900);
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.ShowWindow(true);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.Close();
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Closing only hides the window; its native handle is still there afterwards.
    EXPECT_NE(dialog.NativeHandle(), nullptr);
}

TEST_F(DialogControls, PagesAreHiddenChildrenPlacedInTheParent) {
    // The parent is shown first, so that a page reported as hidden is hidden on its own account
    // and not because of its parent.
    dialog.ShowWindow(true);
    // The page is declared after its parent and is therefore destroyed before it.
    RecordingDialog page({.parent = &dialog}, kTestPage);
    EXPECT_FALSE(page.IsWindowVisible());
    page.MoveWindow({350, 90, 470, 375});
    EXPECT_EQ(page.WindowRect(), (Rect{350, 90, 470, 375}));
    EXPECT_FALSE(page.IsWindowVisible());  // placing does not show
    page.ShowWindow(true);
    EXPECT_TRUE(page.IsWindowVisible());
    page.ShowWindow(false);
    EXPECT_FALSE(page.IsWindowVisible());
}

TEST_F(DialogControls, FontAndColourChangesKeepTheText) {
    // Font and colour are changed one after the other, and neither call may reset the text from
    // the template.
    dialog.SetFont(kLeftText, 25, 1000);
    dialog.SetTextColor(kLeftText, kBlue);
    EXPECT_EQ(dialog.GetText(kLeftText), "Left");
}

}  // namespace
}  // namespace orv::test
