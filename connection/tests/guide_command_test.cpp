// "Guide..." in the window menu: where the guide is looked for beside the program, and what the
// command opens or tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "connection/guide_command.h"
#include "connection/tests/plain_main_window.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace window_test;

// A folder of the test's own, holding the files named (relative paths) with some text.
class Tree {
  public:
    // The counter in the folder's name keeps the trees of one run apart, even when two are alive
    // at once: the first is orv-guide-1, the next orv-guide-2.
    explicit Tree(const std::vector<std::string>& files)
        : m_Root(fs::temp_directory_path() / ("orv-guide-" + std::to_string(++s_Count))) {
        // A run that broke off before the destructor leaves its folder behind, and an old guide in
        // it would be found where a case expects none.
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        for (const std::string& file : files) {
            // An ofstream makes no folders, so the parents come first. For the entry
            // orvanel.html/x this turns orvanel.html itself into a folder, which one of the
            // FindGuide cases relies on.
            fs::create_directories((m_Root / file).parent_path());
            std::ofstream(m_Root / file) << "<html></html>\n";
        }
    }
    ~Tree() { fs::remove_all(m_Root); }
    // Works on the text of the path alone, so it can name a file that does not exist. Results are
    // compared as strings, hence the normal form without . or .. parts.
    std::string operator/(const std::string& relative) const {
        return (m_Root / relative).lexically_normal().string();
    }

  private:
    static inline int s_Count = 0;
    fs::path m_Root;
};

TEST(FindGuide, TheInstalledLayoutsOfBothPackages) {
    struct Case {
        std::vector<std::string> files;
        std::string program;
        std::string folder;  // of the executable, in the tree
        std::optional<std::string> guide;
    };
    const Case cases[] = {
        // The Debian package: /usr/bin/orvanel, /usr/share/doc/orvanel/guide/orvanel.html.
        {{"usr/share/doc/orvanel/guide/orvanel.html"},
         "orvanel",
         "usr/bin",
         "usr/share/doc/orvanel/guide/orvanel.html"},
        {{"usr/share/doc/orvanel/guide/tembrik.html"},
         "tembrik",
         "usr/bin",
         "usr/share/doc/orvanel/guide/tembrik.html"},
        // The Windows installer: the guide folder beside the programs.
        {{"Orvanel/guide/tembrik.html"}, "tembrik", "Orvanel", "Orvanel/guide/tembrik.html"},
        // The other program's guide only, or a folder in the guide's place: none.
        {{"usr/share/doc/orvanel/guide/tembrik.html"}, "orvanel", "usr/bin", std::nullopt},
        {{"usr/share/doc/orvanel/guide/orvanel.html/x"}, "orvanel", "usr/bin", std::nullopt},
        {{}, "orvanel", "usr/bin", std::nullopt},
    };
    for (const Case& c : cases) {
        const Tree tree(c.files);
        // The files listed never bring usr/bin with them, so the executable's folder is made here;
        // Orvanel exists already by then, which create_directories accepts.
        std::filesystem::create_directories(tree / c.folder);
        EXPECT_EQ(FindGuide(tree / c.folder, c.program),
                  c.guide ? std::optional<std::string>(tree / *c.guide) : std::nullopt)
            << c.program << " from " << c.folder;
    }
    EXPECT_EQ(FindGuide("", "orvanel"), std::nullopt);
}

TEST(GuideCommand, OpensTheFoundGuideAndTellsWhatKeepsItFromOpening) {
    const Tree tree({"usr/share/doc/orvanel/guide/orvanel.html"});
    PlainMainWindow window;
    window.ShowWindow(true);
    ScriptedPrompts prompts;
    std::vector<std::string> opened;
    // Captured by reference: while it is empty the opener reports success, and the text set before
    // the second click makes the same command fail.
    std::optional<std::string> refusal;
    AddGuideCommand(window, prompts, "orvanel", tree / "usr/bin", [&](const std::string& path) {
        opened.push_back(path);
        return refusal;
    });
    ASSERT_TRUE(ChooseWindowMenuCommand(window, "Guide..."));
    EXPECT_EQ(opened, std::vector<std::string>{tree / "usr/share/doc/orvanel/guide/orvanel.html"});
    EXPECT_TRUE(prompts.Messages().empty());

    refusal = "xdg-open: No such file or directory";
    ASSERT_TRUE(ChooseWindowMenuCommand(window, "Guide..."));
    // The first click left no message, so this one belongs to the second alone.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "The guide could not be opened: xdg-open: No such file or directory\r\n" +
                  (tree / "usr/share/doc/orvanel/guide/orvanel.html"));
}

TEST(GuideCommand, AMissingGuideIsToldAndNothingIsOpened) {
    // An empty tree: not even the bin folder handed to the command below exists.
    const Tree tree({});
    PlainMainWindow window;
    window.ShowWindow(true);
    ScriptedPrompts prompts;
    int opened = 0;
    // This opener would report success, so the message below can come only from the guide not
    // being found.
    AddGuideCommand(window, prompts, "tembrik", tree / "bin", [&](const std::string&) {
        ++opened;
        return std::optional<std::string>();
    });
    ASSERT_TRUE(ChooseWindowMenuCommand(window, "Guide..."));
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "The guide is not installed.\r\ntembrik.html");
}

}  // namespace
}  // namespace orv
