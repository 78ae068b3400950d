/*
 * Checks the way from the file prompt to the writer: SaveToPickedFile asks with the filter and
 * suggested name, hands the picked path to the writer, and shows a message only when the writer
 * returns false. The scripted prompts supply the pick and record what was asked and shown.
 */
#include "platform/save_to_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/scripted_prompts.h"

namespace orv {
namespace {

TEST(SaveToPickedFile, WritesThePickedFileOrTellsWhyNot) {
    struct Case {
        const char* name;
        std::optional<std::string> picked;
        // What the writer returns; without effect in the cancelled case, where it is not called.
        bool writes;
        std::vector<std::string> written;  // paths the writer was called with
        std::vector<ShownMessage> messages;
    };
    const std::vector<Case> cases = {
        {"cancelled", std::nullopt, true, {}, {}},
        {"written", "/tmp/a.log", true, {"/tmp/a.log"}, {}},
        {"refused",
         "/ro/a.log",
         false,
         {"/ro/a.log"},
         {{"The file could not be written.\r\ncannot write /ro/a.log: Permission denied",
           Buttons::Ok, Icon::Exclamation}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.QueueFile(c.picked);
        std::vector<std::string> written;
        SaveToPickedFile(prompts, "Log (*.log)|*.log||", "x-traffic.log",
                         [&](const std::string& path, std::string* error) {
                             // The error text is set even when the writer succeeds, so the
                             // "written" case also proves that the text is ignored on success.
                             written.push_back(path);
                             *error = "cannot write " + path + ": Permission denied";
                             return c.writes;
                         });
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(prompts.Messages(), c.messages);
        // The dialog is asked for once in each case, the cancelled one included.
        EXPECT_EQ(prompts.FileFilters(), std::vector<std::string>{"Log (*.log)|*.log||"});
        EXPECT_EQ(prompts.SuggestedNames(), std::vector<std::string>{"x-traffic.log"});
    }
}

TEST(SaveToPickedFile, NoDialogInsideAnOpenBox) {
    ScriptedPrompts prompts;
    prompts.QueueFile("/tmp/a.log");
    int writes = 0;
    prompts.SetWhileOpen([&](const ShownMessage&) {
        SaveToPickedFile(prompts, "Log (*.log)|*.log||", "x.log",
                         [&](const std::string&, std::string*) { return ++writes > 0; });
    });
    // The save starts while this box is open, so its file prompt is cancelled despite the queued
    // file, and the writer is not reached.
    prompts.MessageBox("open", Buttons::Ok, Icon::None);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(prompts.MostOpenAtOnce(), 1);
}

}  // namespace
}  // namespace orv
