// Styles from the dialog tables: bordered and vertically centred statics, upper-case edits,
// radio buttons that only the program checks, the entries lists and combos start with, and
// right-aligned combo fields.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <array>
#include <functional>

#include "platform/qt/dialog_events.h"
#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// The ids count up from 301, and the radio button test spells them out in its event strings:
// kManual is 308 and kAutoB is 309. A new id placed before those two shifts them and breaks the
// expected events.
enum : int {
    kPlain = 301,
    kBordered,
    kCell,
    kUpperEdit,
    kUpperMultiEdit,
    kPlainEdit,
    kAutoA,
    kManual,
    kAutoB,
    kItemsList,
    kItemsSortedList,
    kItemsDropList,
    kItemsCombo,
    kNoItemsList,
    kRightCombo,
};

// The order of the radio buttons counts: kAutoA opens the group, and kManual sits between it and
// kAutoB to show that a manual button does not split or join that group. The last field of the
// lists and combos holds their starting entries, separated by line breaks.
constexpr std::array kStyledControls{
    ControlTemplate{kPlain, ControlKind::Text, "", 10, 10, 20, 16},
    ControlTemplate{kBordered, ControlKind::Text, "", 40, 10, 20, 16, kBorder},
    ControlTemplate{kCell, ControlKind::Text, "A", 70, 10, 20, 16,
                    kBorder | kVCenter | kAlignCenter},
    ControlTemplate{kUpperEdit, ControlKind::Edit, "", 10, 30, 60, 12, kUpperCase, 6},
    ControlTemplate{kUpperMultiEdit, ControlKind::Edit, "", 80, 30, 60, 24,
                    kUpperCase | kMultiline},
    ControlTemplate{kPlainEdit, ControlKind::Edit, "", 150, 30, 60, 12},
    ControlTemplate{kAutoA, ControlKind::RadioButton, "A", 10, 60, 30, 10, kGroupStart},
    ControlTemplate{kManual, ControlKind::RadioButton, "M", 10, 72, 30, 10, kManualCheck},
    ControlTemplate{kAutoB, ControlKind::RadioButton, "B", 10, 84, 30, 10},
    ControlTemplate{kItemsList, ControlKind::ListBox, "", 60, 60, 40, 40, kStyleNone, 0, "E\nW"},
    ControlTemplate{kItemsSortedList, ControlKind::ListBox, "", 110, 60, 40, 40, kSorted, 0,
                    "W\nE\nN"},
    ControlTemplate{kItemsDropList, ControlKind::DropList, "", 160, 60, 40, 60, kStyleNone, 0,
                    "1200\n2400\n"},
    ControlTemplate{kItemsCombo, ControlKind::ComboBox, "", 210, 60, 40, 60, kStyleNone, 0,
                    "x\n\ny"},
    ControlTemplate{kNoItemsList, ControlKind::ListBox, "", 260, 60, 30, 40},
    ControlTemplate{kRightCombo, ControlKind::ComboBox, "", 210, 90, 80, 60, kAlignRight},
};

constexpr DialogTemplate kStyledDialog{
    902, "Styles", 300, 120, "Verdana", 8, kDialogCaption, kStyledControls,
};

using Events = std::vector<std::string>;

class ControlStyles : public testing::Test {
  protected:
    // Reaches the Qt widget behind a control id. The cast gives null when the widget is not a
    // QLabel, so callers must check the result before using it.
    const QLabel* Label(int id) {
        return qobject_cast<const QLabel*>(DialogEvents::State(dialog).Widget(id));
    }

    // Reads the entries back through the dialog's own calls in index order, so a sorted list is
    // returned as it is shown, not as the template wrote it.
    std::vector<std::string> Entries(int id) {
        std::vector<std::string> entries;
        for (int i = 0; i < dialog.GetCount(id); ++i) {
            entries.push_back(dialog.GetItemText(id, i));
        }
        return entries;
    }

    RecordingDialog dialog{{}, kStyledDialog};
};

TEST_F(ControlStyles, BorderedStaticsShowAThinLineAroundThem) {
    for (const int id : {kPlain, kBordered, kCell}) {
        const Rect r = dialog.ControlRect(id);
        // The plain static goes through the same checks with the opposite expectation, which shows
        // that the line comes from the border style and not from statics in general.
        const bool framed = id != kPlain;
        // Samples the left edge halfway down.
        EXPECT_EQ(window_test::PixelAt(dialog, r.x, r.y + r.height / 2) != kWhite, framed) << id;
        // The last column inside the control is x + width - 1, so this samples the right edge, one
        // pixel below the top corner.
        EXPECT_EQ(window_test::PixelAt(dialog, r.x + r.width - 1, r.y + 1) != kWhite, framed) << id;
        // The line is one pixel thin: the next pixel inside is the white background.
        EXPECT_EQ(window_test::PixelAt(dialog, r.x + 1, r.y + r.height / 2), kWhite) << id;
    }
}

TEST_F(ControlStyles, VerticalCentringOnlyWhereAsked) {
    struct Case {
        int id;
        Qt::Alignment alignment;
    };
    // kCell asks for centring in both directions. kPlain has no styles and must keep the top left,
    // so a change of the default is noticed as well.
    for (const Case c : {Case{kPlain, Qt::AlignLeft | Qt::AlignTop},
                         Case{kCell, Qt::AlignHCenter | Qt::AlignVCenter}}) {
        const QLabel* label = Label(c.id);
        // A null label has to end the test here, since the next line dereferences it.
        ASSERT_NE(label, nullptr) << c.id;
        EXPECT_EQ(label->alignment(), c.alignment) << c.id;
    }
}

TEST_F(ControlStyles, UpperCaseEditsCapitaliseTypingButNotTheProgramsText) {
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    // The first text is exactly six characters long, although its accented letter takes two bytes
    // in UTF-8: the limit of 6 counts characters, and the accented letter is capitalised too.
    for (const Case c : {Case{kUpperEdit, "ab1c\u00E9z", "AB1C\u00C9Z"},
                         Case{kUpperEdit, "abcdefgh", "ABCDEF"},  // the limit still holds
                         Case{kUpperMultiEdit, "tv ro", "TV RO"}, Case{kPlainEdit, "ab1", "ab1"}}) {
        // Starts from an empty edit, as text left from the case before would use up the limit.
        dialog.SetText(c.id, "");
        EXPECT_TRUE(window_test::Type(dialog, c.id, c.typed));
        EXPECT_EQ(dialog.GetText(c.id), c.shown) << c.typed;
    }
    dialog.SetText(kUpperEdit, "ab");
    EXPECT_EQ(dialog.GetText(kUpperEdit), "ab");
    // Typing after the program's text must not convert what is already there: "ab" and a typed "c"
    // give "abC", not "ABC".
    window_test::Type(dialog, kUpperEdit, "c");
    EXPECT_EQ(dialog.GetText(kUpperEdit), "abC");
}

// Pasted (by key or by the context menu's action), dropped and input-method text ends in capitals
// like typing; only what the operator brings is converted, the program's text around it stays.
TEST_F(ControlStyles, UpperCaseEditsCapitaliseEveryWayTheOperatorEntersText) {
    // The drop, input-method and menu cases have no driver call here, so they work on the Qt
    // widgets directly. The dialog keeps these widgets; the pointers are only borrowed for the
    // test.
    auto* line = qobject_cast<QLineEdit*>(DialogEvents::State(dialog).Widget(kUpperEdit));
    auto* multi =
        qobject_cast<QPlainTextEdit*>(DialogEvents::State(dialog).Widget(kUpperMultiEdit));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(multi, nullptr);
    // A drop reaches the widget that accepted the drag's entry.
    auto drop = [](QWidget* target, const char* text) {
        QMimeData mime;
        mime.setText(QString::fromUtf8(text));
        // The enter event has to come before the drop, and both point to the same mime data. That
        // data may live on the stack because sendEvent delivers before it returns.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    // A commit string is the finished text of an input method. It arrives without key presses, so
    // converting keys alone would miss it.
    auto commit = [](QWidget* target, const char* text) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QCoreApplication::sendEvent(target, &event);
    };
    // Puts the text on the clipboard and calls the widget's own paste, with no key event involved.
    // The target must be one of the two edit types, as the second cast is used unchecked.
    auto menuPaste = [](QWidget* target, const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        if (auto* l = qobject_cast<QLineEdit*>(target)) {
            l->paste();  // what the context menu's "Paste" runs
        } else {
            qobject_cast<QPlainTextEdit*>(target)->paste();
        }
    };
    struct Case {
        const char* way;
        int id;
        // Holds the action instead of running it, so that the loop can empty the edit first.
        std::function<void()> enter;
        const char* shown;
    };
    // The lambdas capture by reference and run inside this test, while the dialog, the widgets and
    // the helpers still exist. The multi-line drop goes to the viewport, because a Qt scroll area
    // takes its drag and drop events there and not on the outer widget.
    const Case cases[] = {
        {"paste key", kUpperEdit, [&] { window_test::Paste(dialog, kUpperEdit, "ab1\u00E9"); },
         "AB1\u00C9"},
        {"paste key over the limit", kUpperEdit,
         [&] { window_test::Paste(dialog, kUpperEdit, "abcdefgh"); }, "ABCDEF"},
        {"paste key, multi-line", kUpperMultiEdit,
         [&] { window_test::Paste(dialog, kUpperMultiEdit, "tv ro"); }, "TV RO"},
        {"paste key, plain edit", kPlainEdit, [&] { window_test::Paste(dialog, kPlainEdit, "ab"); },
         "ab"},
        {"menu paste", kUpperEdit, [&] { menuPaste(line, "xy"); }, "XY"},
        {"menu paste, multi-line", kUpperMultiEdit, [&] { menuPaste(multi, "xy"); }, "XY"},
        {"drop", kUpperEdit, [&] { drop(line, "dz"); }, "DZ"},
        {"drop, multi-line", kUpperMultiEdit, [&] { drop(multi->viewport(), "dz"); }, "DZ"},
        {"input method", kUpperEdit, [&] { commit(line, "im"); }, "IM"},
        {"input method, multi-line", kUpperMultiEdit, [&] { commit(multi, "im"); }, "IM"},
    };
    for (const Case& c : cases) {
        dialog.SetText(c.id, "");
        c.enter();
        EXPECT_EQ(dialog.GetText(c.id), c.shown) << c.way;
    }

    // Pasted into the middle of the program's text: only the pasted letter changes, the caret
    // stays after it.
    dialog.SetText(kUpperEdit, "ab");
    // The caret stands between "a" and "b". The pasted "b" becomes "B" there, giving "aBb" with
    // the caret at 2; converting the whole text would give "ABB", and setting the text anew could
    // move the caret to the end.
    line->setCursorPosition(1);
    ASSERT_TRUE(window_test::Paste(dialog, kUpperEdit, "b"));
    EXPECT_EQ(dialog.GetText(kUpperEdit), "aBb");
    EXPECT_EQ(line->cursorPosition(), 2);
    // With everything selected the paste replaces the text, so nothing of "aBb" may remain beside
    // the "Q".
    line->selectAll();
    ASSERT_TRUE(window_test::Paste(dialog, kUpperEdit, "q"));
    EXPECT_EQ(dialog.GetText(kUpperEdit), "Q");

    // The program's own insertion stays as given.
    dialog.SetText(kUpperEdit, "");
    dialog.InsertEditText(kUpperEdit, "pr");
    EXPECT_EQ(dialog.GetText(kUpperEdit), "pr");
    // A letter typed after the program's insertion is still converted, so inserting must not leave
    // the conversion switched off.
    window_test::Type(dialog, kUpperEdit, "x");
    EXPECT_EQ(dialog.GetText(kUpperEdit), "prX");
}

TEST_F(ControlStyles, ManualCheckRadioChangesOnlyWhenTheProgramSaysSo) {
    // The click itself succeeds and is reported as a command; only the check mark stays as it was.
    EXPECT_TRUE(window_test::Click(dialog, kManual));
    EXPECT_FALSE(dialog.IsChecked(kManual));
    dialog.Check(kAutoA, true);
    // Checking kManual after kAutoA would clear kAutoA if both belonged to one exclusive group.
    dialog.Check(kManual, true);
    EXPECT_TRUE(dialog.IsChecked(kAutoA));  // no exclusion with its neighbours
    // The same rule in the other direction: a click on the checked button must not uncheck it.
    window_test::Click(dialog, kManual);
    EXPECT_TRUE(dialog.IsChecked(kManual));
    // The radio buttons around it still form one exclusive group.
    window_test::Click(dialog, kAutoB);
    // kAutoB clears kAutoA across the manual button that lies between them, while kManual keeps
    // its mark.
    EXPECT_FALSE(dialog.IsChecked(kAutoA));
    EXPECT_TRUE(dialog.IsChecked(kAutoB));
    EXPECT_TRUE(dialog.IsChecked(kManual));
    // Three clicks give three commands, two from kManual and one from kAutoB. The two calls of
    // Check add nothing.
    EXPECT_EQ(dialog.events, (Events{"command 308", "command 308", "command 309"}));
}

TEST_F(ControlStyles, ListsAndCombosStartWithTheTemplatesEntries) {
    struct Case {
        int id;
        std::vector<std::string> entries;
    };
    // The sorted list turns "W", "E", "N" into "E", "N", "W". An empty line between two entries is
    // an entry of its own, so "x\n\ny" gives three, while a control without entry text starts
    // empty.
    for (const Case& c : {Case{kItemsList, {"E", "W"}}, Case{kItemsSortedList, {"E", "N", "W"}},
                          Case{kItemsDropList, {"1200", "2400"}},  // a final break adds nothing
                          Case{kItemsCombo, {"x", "", "y"}}, Case{kNoItemsList, {}}}) {
        EXPECT_EQ(Entries(c.id), c.entries) << c.id;
        // Filling from the template leaves no entry selected, in drop lists and combos too.
        EXPECT_EQ(dialog.GetCurSel(c.id), -1) << c.id;
    }
    // "S" goes between "N" and "W", so the list becomes E, N, S, W and the call returns index 2.
    EXPECT_EQ(dialog.AddString(kItemsSortedList, "S"), 2);  // later entries sort among them
}

TEST_F(ControlStyles, RightAlignedComboFieldsShowTheEndOfTheirText) {
    // Only an editable combo box has a line edit in Qt; for others lineEdit gives null. Both ids
    // used below are of the ComboBox kind, so the result can be used directly.
    auto field = [this](int id) {
        return qobject_cast<const QComboBox*>(DialogEvents::State(dialog).Widget(id))->lineEdit();
    };
    // The alignment also carries a vertical flag, so the test looks for the horizontal bit instead
    // of comparing the whole value.
    EXPECT_TRUE(field(kRightCombo)->alignment() & Qt::AlignRight);
    EXPECT_TRUE(field(kItemsCombo)->alignment() & Qt::AlignLeft);
}

}  // namespace
}  // namespace orv::test
