// The system's opener started on a document: the path reaches it as one argument, untouched by
// any command interpreter. A stand-in `xdg-open` first on PATH writes what it was given.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/open_document.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// The folder's name holds only the process id, so the tests here share one path. TearDown must
// empty it, or a leftover m_Written would end the next test's wait with old text.
class OpenDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Folder = fs::temp_directory_path() / ("orv-open-document-" + std::to_string(::getpid()));
        fs::create_directories(m_Folder);
        m_Written = m_Folder / "arguments";
        // A path streams out in double quotes, so blanks in the folder's name do no harm. With one
        // line per argument, a path split at its blank would show `/tmp/a` on a line of its own.
        std::ofstream(m_Folder / "xdg-open")
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << m_Written
            << ".tmp\nmv " << m_Written << ".tmp " << m_Written << "\n";
        fs::permissions(m_Folder / "xdg-open", fs::perms::owner_all);
        const char* path = getenv("PATH");
        m_OldPath = path != nullptr ? path : "";
        // The folder goes first so that its xdg-open wins over an installed one; the old PATH
        // stays because the script needs mv.
        setenv("PATH", (m_Folder.string() + ":" + m_OldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_OldPath.c_str(), 1);
        fs::remove_all(m_Folder);
    }

    // What the stand-in wrote, once it has (the file appears whole by its rename).
    std::string Arguments() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(m_Written) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        // If the deadline passed without the file, nothing is read and the empty text fails the
        // caller's comparison.
        std::stringstream text;
        text << std::ifstream(m_Written).rdbuf();
        return text.str();
    }

    fs::path m_Folder;
    fs::path m_Written;
    std::string m_OldPath;
};

TEST_F(OpenDocumentTest, ThePathIsOneArgumentWithItsBlanksAndShellCharacters) {
    const std::string path = "/tmp/a guide; $(touch x) `id` 'q'.html";
    EXPECT_EQ(OpenDocument(path), std::nullopt);
    EXPECT_EQ(Arguments(), path + "\n");
}

// Run in /work, the opener must get `/work/--help`, which begins with a slash, not a dash.
TEST_F(OpenDocumentTest, ARelativePathGoesAsAnAbsoluteOneSoItIsNeverAnOption) {
    EXPECT_EQ(OpenDocument("--help"), std::nullopt);
    EXPECT_EQ(Arguments(), (fs::current_path() / "--help").string() + "\n");
}

TEST_F(OpenDocumentTest, AMissingOpenerIsToldWithItsReason) {
    // Without the old PATH, an installed xdg-open cannot stand in for the removed one.
    setenv("PATH", m_Folder.string().c_str(), 1);
    fs::remove(m_Folder / "xdg-open");
    const std::optional<std::string> failed = OpenDocument("/tmp/guide.html");
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find("xdg-open"), std::string::npos) << *failed;
}

TEST(ExecutableFolder, IsTheFolderOfThisTest) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(ExecutableFolder()) /
                                    fs::path(::testing::internal::GetArgvs()[0]).filename()));
}

}  // namespace
}  // namespace orv
