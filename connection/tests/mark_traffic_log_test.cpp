// "Mark Traffic Log..." in the window menu: the note window, and the note in the traffic log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "connection/mark_note_dialog.h"
#include "connection/program_services.h"
#include "connection/tests/plain_main_window.h"
#include "platform/testing/window_driver.h"
#include "serial/traffic_recorder.h"

namespace orv {
namespace {

using namespace window_test;

// The text after the time stamp of each line the recorder saves ("! mark: NOTE").
std::vector<std::string> SavedEvents(TrafficRecorder& recorder) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "orv-mark-traffic-log-test.log";
    std::string error;
    EXPECT_TRUE(recorder.Save(path.string(), &error)) << error;
    std::vector<std::string> events;
    {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with('#')) {
                events.push_back(line.substr(line.find(' ') + 1));
            }
        }
    }
    std::filesystem::remove(path);
    return events;
}

TEST(MarkTrafficLog, TheWindowMenuCommandWritesTheNoteAsAMark) {
    PlainMainWindow window;
    window.ShowWindow(true);
    TrafficRecorder recorder("prog", "1", nullptr);
    std::vector<std::optional<std::string>> notes = {"dish jumped here", std::nullopt,
                                                     "two\nlines"};
    size_t asked = 0;
    AddMarkTrafficLogCommand(window, &recorder, [&] { return notes[asked++]; });
    for (size_t i = 0; i < notes.size(); ++i) {
        ASSERT_TRUE(ChooseWindowMenuCommand(window, "Mark Traffic Log..."));
    }
    EXPECT_EQ(asked, notes.size());
    // The cancelled question writes nothing; a line break cannot end the log's line.
    EXPECT_EQ(SavedEvents(recorder),
              (std::vector<std::string>{"! mark: dish jumped here", "! mark: two?lines"}));
}

TEST(MarkTrafficLog, TheNoteWindowGivesWhatWasTypedOnOkAndNothingOnCancel) {
    PlainMainWindow window;
    window.ShowWindow(true);
    {
        MarkNoteDialog note(&window);
        note.ShowWindow(true);
        ASSERT_TRUE(Type(note, mark_note_dlg::kNoteEdit, "dish jumped here"));
        ASSERT_TRUE(Click(note, mark_note_dlg::kOkButton));
        EXPECT_EQ(note.Note(), "dish jumped here");
        EXPECT_FALSE(note.IsWindowVisible());
    }
    {
        MarkNoteDialog note(&window);
        note.ShowWindow(true);
        ASSERT_TRUE(Type(note, mark_note_dlg::kNoteEdit, "never mind"));
        ASSERT_TRUE(Click(note, mark_note_dlg::kCancelButton));
        EXPECT_EQ(note.Note(), std::nullopt);
        EXPECT_FALSE(note.IsWindowVisible());
    }
}

// The note window's controls lie inside its frame, side by side without overlapping. With
// ORV_SCREENSHOT_DIR set, the window is written there as mark-traffic-log.png.
TEST(MarkTrafficLog, TheNoteWindowHoldsItsControlsApart) {
    PlainMainWindow window;
    window.ShowWindow(true);
    MarkNoteDialog note(&window);
    note.ShowWindow(true);
    ASSERT_TRUE(Type(note, mark_note_dlg::kNoteEdit, "dish jumped here"));
    const Rect frame = note.WindowRect();
    const int ids[] = {mark_note_dlg::kNoteEdit, mark_note_dlg::kOkButton,
                       mark_note_dlg::kCancelButton};
    for (const int id : ids) {
        const Rect r = note.ControlRect(id);
        EXPECT_GE(r.x, 0) << id;
        EXPECT_GE(r.y, 0) << id;
        EXPECT_GT(r.width, 0) << id;
        EXPECT_LE(r.x + r.width, frame.width) << id;
        EXPECT_LE(r.y + r.height, frame.height) << id;
    }
    const Rect ok = note.ControlRect(mark_note_dlg::kOkButton);
    const Rect cancel = note.ControlRect(mark_note_dlg::kCancelButton);
    EXPECT_TRUE(ok.x + ok.width <= cancel.x || cancel.x + cancel.width <= ok.x);
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string image = std::string(directory) + "/mark-traffic-log.png";
        EXPECT_TRUE(SaveImage(note, image)) << image;
    }
}

TEST(MarkTrafficLog, AskRunsTheNoteWindowUntilTheOperatorAnswers) {
    PlainMainWindow window;
    window.ShowWindow(true);
    MarkNoteDialog note(&window);
    // Runs inside the modal run, as the operator's typing would.
    note.Post([&note] {
        Type(note, mark_note_dlg::kNoteEdit, "dish jumped here");
        Click(note, mark_note_dlg::kOkButton);
    });
    EXPECT_EQ(note.Ask(), "dish jumped here");
}

}  // namespace
}  // namespace orv
