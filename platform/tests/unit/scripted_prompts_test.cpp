/*
 * Checks the scripted prompts that other tests use in place of real dialogs. Answers and files are
 * queued beforehand and taken in order, while the boxes shown and the file filters asked for are
 * recorded. With nothing queued, a box answers with its first button and a file dialog counts as
 * cancelled. Boxes raised while another is open wait, as at the prompt gate.
 */
#include "platform/testing/scripted_prompts.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ScriptedPrompts, RecordsEveryMessageAndAnswersFromTheQueue) {
    ScriptedPrompts prompts;
    prompts.QueueAnswer(Answer::Cancel);
    EXPECT_EQ(prompts.MessageBox(" Antenna Setup mode?", Buttons::OkCancel, Icon::Question),
              Answer::Cancel);
    EXPECT_EQ(prompts.MessageBox("Done", Buttons::Ok, Icon::Exclamation), Answer::Ok);
    const std::vector<ShownMessage> expected{
        {" Antenna Setup mode?", Buttons::OkCancel, Icon::Question},
        {"Done", Buttons::Ok, Icon::Exclamation},
    };
    EXPECT_EQ(prompts.Messages(), expected);
    // The first box used up the only answer, so the second gave its default, Ok.
    EXPECT_EQ(prompts.PendingAnswers(), 0u);
}

TEST(ScriptedPrompts, WithoutScriptTheFirstButtonAnswers) {
    ScriptedPrompts prompts;
    EXPECT_EQ(prompts.MessageBox("q", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(prompts.MessageBox("q", Buttons::OkCancel, Icon::None), Answer::Ok);
    EXPECT_EQ(prompts.MessageBox("q", Buttons::Ok, Icon::None), Answer::Ok);
}

TEST(ScriptedPrompts, FilesComeFromTheQueueAndAreCancelledWithout) {
    ScriptedPrompts prompts;
    prompts.QueueFile("/tmp/a.sif");
    // A queued nullopt is a scripted cancel and takes up one entry; the third call below finds the
    // queue empty and gets the same result.
    prompts.QueueFile(std::nullopt);
    EXPECT_EQ(prompts.OpenFile("S (*.sif)|*.sif||"), "/tmp/a.sif");
    EXPECT_EQ(prompts.OpenFile("S (*.sif)|*.sif||"), std::nullopt);
    EXPECT_EQ(prompts.OpenFile("L (*.lcd)|*.lcd||"), std::nullopt);
    // Cancelled dialogs are recorded as well.
    EXPECT_EQ(prompts.FileFilters().size(), 3u);
    EXPECT_EQ(prompts.FileFilters().back(), "L (*.lcd)|*.lcd||");
    prompts.ClearRecords();
    EXPECT_TRUE(prompts.FileFilters().empty());
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(ScriptedPrompts, BoxesRaisedWhileOneIsOpenFollowItOnceEach) {
    ScriptedPrompts prompts;
    prompts.QueueAnswer(Answer::No);
    prompts.QueueAnswer(Answer::Cancel);
    // This also runs for the queued box once it is shown; the check of the text keeps that one
    // from raising more.
    prompts.SetWhileOpen([&](const ShownMessage& shown) {
        if (shown.text == "q?") {
            EXPECT_TRUE(prompts.IsOpen());
            EXPECT_EQ(prompts.MessageBox("m_QueueRead FULL!", Buttons::Ok, Icon::None), Answer::Ok);
            EXPECT_EQ(prompts.MessageBox("m_QueueRead FULL!", Buttons::Ok, Icon::None), Answer::Ok);
            // This Cancel is the refusal of a question inside an open box, not the scripted
            // Cancel, which is still pending at the end.
            EXPECT_EQ(prompts.MessageBox("sure?", Buttons::OkCancel, Icon::Question),
                      Answer::Cancel);
        }
    });
    EXPECT_EQ(prompts.MessageBox("q?", Buttons::YesNo, Icon::Question), Answer::No);
    // "sure?" is absent because it never opened, and the second of the two equal messages was
    // merged with the one already waiting.
    EXPECT_EQ(prompts.Messages(),
              (std::vector<ShownMessage>{{"q?", Buttons::YesNo, Icon::Question},
                                         {"m_QueueRead FULL!", Buttons::Ok, Icon::None}}));
    EXPECT_EQ(prompts.MostOpenAtOnce(), 1);
    // "q?" took No, so Cancel is left: neither the queued box nor the refused question used it.
    EXPECT_EQ(prompts.PendingAnswers(), 1u) << "only the asked box takes a scripted answer";
}

}  // namespace
}  // namespace orv
