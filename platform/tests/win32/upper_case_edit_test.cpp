// Upper-case edits on the system's edit control: what the operator types or pastes ends in
// capitals within the edit's limit; the program's own text stays as given.
#include <gtest/gtest.h>

#include <array>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// These ids are shared by the table, the case list and the calls on the dialog; kPlainEdit is the
// control case without the upper-case style.
constexpr int kUpperEdit = 301;
constexpr int kUpperMultiEdit = 302;
constexpr int kPlainEdit = 303;

// The 6 after the styles is the edit's text limit, which is why "abcdefgh" comes back as "ABCDEF".
// The other two edits give no limit.
constexpr std::array kEditControls{
    ControlTemplate{kUpperEdit, ControlKind::Edit, "", 10, 10, 60, 12, kUpperCase, 6},
    ControlTemplate{kUpperMultiEdit, ControlKind::Edit, "", 80, 10, 60, 24,
                    kUpperCase | kMultiline},
    ControlTemplate{kPlainEdit, ControlKind::Edit, "", 150, 10, 60, 12},
};
constexpr DialogTemplate kEditDialog{903, "Edits",        220,          50, "Verdana",
                                     8,   kDialogCaption, kEditControls};

class UpperCaseEdits : public ::testing::Test {
  protected:
    RecordingDialog dialog{{}, kEditDialog};
};

TEST_F(UpperCaseEdits, TypingAndPastingEndInCapitalsWithinTheLimit) {
    using Enter = bool (*)(Dialog&, int, const std::string&);
    struct Case {
        int id;
        const char* entered;
        const char* shown;
    };
    // Typing and pasting run through one table, so a case added below has to hold for both ways of
    // entry.
    for (const Enter enter : {Enter{&window_test::Type}, Enter{&window_test::Paste}}) {
        for (const Case c :
             {Case{kUpperEdit, "ab1c\u00E9z", "AB1C\u00C9Z"},
              Case{kUpperEdit, "abcdefgh", "ABCDEF"}, Case{kUpperMultiEdit, "tv ro", "TV RO"},
              Case{kPlainEdit, "ab1", "ab1"}}) {
            // Emptying the edit first matters because kUpperEdit comes up twice: "AB1CÉZ" already
            // fills its six characters, so the next text would find no room.
            dialog.SetText(c.id, "");
            EXPECT_TRUE(enter(dialog, c.id, c.entered));
            EXPECT_EQ(dialog.GetText(c.id), c.shown) << c.entered;
        }
    }
}

TEST_F(UpperCaseEdits, TheProgramsTextStaysAsGiven) {
    dialog.SetText(kUpperEdit, "ab");
    EXPECT_EQ(dialog.GetText(kUpperEdit), "ab");
    // The style converts the arriving letter only. "ab" from SetText stays small beside the new
    // "C", and the paste below then gives "abCD".
    ASSERT_TRUE(window_test::Type(dialog, kUpperEdit, "c"));
    EXPECT_EQ(dialog.GetText(kUpperEdit), "abC");
    ASSERT_TRUE(window_test::Paste(dialog, kUpperEdit, "d"));
    EXPECT_EQ(dialog.GetText(kUpperEdit), "abCD");

    dialog.SetText(kUpperMultiEdit, "");
    // Insert and append are separate calls from SetText, so both are checked for leaving the
    // program's letters as they are.
    dialog.InsertEditText(kUpperMultiEdit, "pr");
    dialog.AppendEditText(kUpperMultiEdit, "\r\nog");
    ASSERT_TRUE(window_test::Type(dialog, kUpperMultiEdit, "x"));
    EXPECT_EQ(dialog.GetText(kUpperMultiEdit), "pr\r\nogX");
}

}  // namespace
}  // namespace orv::test
