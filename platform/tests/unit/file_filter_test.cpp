/*
 * Checks the rewriting of "name|patterns" pairs into Qt's filter list, where ";;" parts the
 * entries and spaces part the patterns.
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Patterns already in the name give way to the pair's own, and a pair without a name gives no
// entry.
TEST(FileFilter, PairsBecomeTheDialogsFilterList) {
    const struct {
        const char* pairs;
        const char* filter;
    } cases[] = {
        {"Satellite Information File (*.sif)|*.sif||", "Satellite Information File (*.sif)"},
        {"LCD (*.lcd)|*.lcd|All Files (*.*)|*.*||", "LCD (*.lcd);;All Files (*.*)"},
        {"Hex Files|*.hex;*.h86||", "Hex Files (*.hex *.h86)"},
        {"Old list (*.txt)|*.hex||", "Old list (*.hex)"},  // the patterns that really apply
        {"|*.sif||", ""},
        {"", ""},
        {"No end|*.a", "No end (*.a)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToFileDialogFilter(c.pairs), c.filter) << c.pairs;
    }
}

}  // namespace
}  // namespace orv
