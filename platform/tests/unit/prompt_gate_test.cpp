// The prompt gate: one prompt open at a time, boxes raised meanwhile wait their turn once each.
#include "platform/prompt_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace orv {
namespace {

// A box "open" while `whileOpen` runs, which stands for the box's event loop.
class Boxes {
  public:
    // Runs inside each box that is shown, so a call to the gate from here is one made while a box
    // is open. When empty, the box closes at once.
    std::function<void(const ShownMessage&)> whileOpen;
    // Texts in the order the boxes came up; a box the gate drops or cancels leaves no entry.
    std::vector<std::string> shown;
    int open = 0;
    // The highest value `open` has reached; it stays at 1 as long as no box is shown inside
    // another.
    int mostOpen = 0;

    // The returned function holds `this`, so the Boxes object must outlive each box shown through
    // it, including queued ones that the gate shows later.
    PromptGate::ShowBox Show() {
        return [this](const ShownMessage& m) {
            shown.push_back(m.text);
            mostOpen = std::max(mostOpen, ++open);
            if (whileOpen) {
                whileOpen(m);
            }
            --open;
            // Yes differs from No, the cancelling answer of a YesNo box, so a test can tell a
            // question that was shown from one that was refused.
            return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        };
    }
};

ShownMessage Ok(const std::string& text) {
    return {text, Buttons::Ok, Icon::Exclamation};
}

TEST(PromptGate, ABoxRaisedWhileOneIsOpenWaitsForItsEnd) {
    PromptGate gate;
    Boxes boxes;
    int raised = 0;
    boxes.whileOpen = [&](const ShownMessage& m) {
        if (m.text == "first") {
            ++raised;
            EXPECT_TRUE(gate.IsOpen());
            // The call returns at once with Ok, before its box has been shown; the box itself only
            // joins the queue.
            EXPECT_EQ(gate.MessageBox(Ok("second"), boxes.Show()), Answer::Ok);
            EXPECT_EQ(gate.MessageBox(Ok("third"), boxes.Show()), Answer::Ok);
            EXPECT_EQ(gate.QueuedCount(), 2u);
        }
    };
    // The outer call shows "first", then the two queued boxes, and only then returns. Its answer
    // is still the Yes of its own box, not the Ok of the later ones.
    EXPECT_EQ(gate.MessageBox({"first", Buttons::YesNo, Icon::Question}, boxes.Show()),
              Answer::Yes);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(boxes.mostOpen, 1);
    EXPECT_FALSE(gate.IsOpen());
}

TEST(PromptGate, ABoxEqualToTheOpenOrAQueuedOneIsShownOnce) {
    PromptGate gate;
    Boxes boxes;
    boxes.whileOpen = [&](const ShownMessage& m) {
        // `shown` already holds the current box, so a size of 1 means that the first box is open.
        if (boxes.shown.size() == 1) {
            // The first box's loop sees a flood of messages.
            for (int i = 0; i < 1000; ++i) {
                // Of these 3000 calls one box is left waiting: "A" equals the open box, the first
                // "B" is queued, and later ones equal it. `m.text` is "A" here too.
                gate.MessageBox(Ok("A"), boxes.Show());
                gate.MessageBox(Ok("B"), boxes.Show());
                gate.MessageBox(Ok(m.text), boxes.Show());
            }
        } else if (boxes.shown.size() == 2) {
            // While B is open, A is neither open nor queued any more: it waits again.
            gate.MessageBox(Ok("A"), boxes.Show());
        }
    };
    // "A" opens and queues "B"; "B" opens and queues "A" again; in the third box the size is 3, so
    // nothing more is raised and the chain ends.
    gate.MessageBox(Ok("A"), boxes.Show());
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(boxes.mostOpen, 1);

    // Same text, other icon: another box.
    boxes.shown.clear();
    // The second box has no icon, so it raises nothing and the run stops at two.
    boxes.whileOpen = [&](const ShownMessage& m) {
        if (m.icon == Icon::Exclamation) {
            gate.MessageBox({"A", Buttons::Ok, Icon::None}, boxes.Show());
        }
    };
    gate.MessageBox(Ok("A"), boxes.Show());
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"A", "A"}));
}

TEST(PromptGate, AfterTheQueueHasEmptiedTheSameMessageShowsAgain) {
    PromptGate gate;
    Boxes boxes;
    gate.MessageBox(Ok(" Edit Satellite Information Complete !!! "), boxes.Show());
    // The first box has closed and nothing waits, so there is no equal box to merge this one with.
    gate.MessageBox(Ok(" Edit Satellite Information Complete !!! "), boxes.Show());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST(PromptGate, AQuestionWhileABoxIsOpenIsCancelledUnshown) {
    PromptGate gate;
    Boxes boxes;
    boxes.whileOpen = [&](const ShownMessage& m) {
        if (m.text == "open") {
            // Show() would have answered Yes, so No proves that the question was refused without
            // opening.
            EXPECT_EQ(gate.MessageBox({"q?", Buttons::YesNo, Icon::Question}, boxes.Show()),
                      Answer::No);
            EXPECT_EQ(gate.MessageBox({"q?", Buttons::OkCancel, Icon::Question}, boxes.Show()),
                      Answer::Cancel);
            // The picker would return "/x"; nullopt shows that its result was not used.
            EXPECT_EQ(gate.OpenFile([] { return std::optional<std::string>("/x"); }, boxes.Show()),
                      std::nullopt);
        }
    };
    gate.MessageBox(Ok("open"), boxes.Show());
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"open"}));
}

TEST(PromptGate, BoxesRaisedWhileAFileDialogIsOpenFollowIt) {
    PromptGate gate;
    Boxes boxes;
    // The picker stands for the open file dialog. A box raised in it waits until the picker has
    // returned, but is shown before OpenFile itself returns.
    const auto path = gate.OpenFile(
        [&]() -> std::optional<std::string> {
            EXPECT_TRUE(gate.IsOpen());
            gate.MessageBox(Ok("link lost"), boxes.Show());
            EXPECT_TRUE(boxes.shown.empty());
            return "/tmp/a.sif";
        },
        boxes.Show());
    EXPECT_EQ(path, "/tmp/a.sif");
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"link lost"}));
    EXPECT_FALSE(gate.IsOpen());
}

// These are the answers a question gets when it is refused because another prompt is open. An Ok
// box has no other button, so its answer is Ok.
TEST(PromptGate, CancellingButtons) {
    EXPECT_EQ(CancellingButton(Buttons::Ok), Answer::Ok);
    EXPECT_EQ(CancellingButton(Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(CancellingButton(Buttons::YesNo), Answer::No);
}

}  // namespace
}  // namespace orv
