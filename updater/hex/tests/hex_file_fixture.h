// HEX files for the reader's tests, written into a scratch folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "updater/hex/flash_image.h"

namespace orv {

// On the heap, because the image array alone takes 1 MiB of what may be a small stack.
inline std::unique_ptr<FlashImage> NewImage() {
    return std::make_unique<FlashImage>();
}

class HexFileTest : public ::testing::Test {
  protected:
    // The folder name joins the random seed and the test's name; TearDown removes the folder with
    // all its files.
    void SetUp() override {
        m_Dir = std::filesystem::temp_directory_path() /
                ("hex-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // Binary mode keeps CR and LF as given. The temporary stream closes within its statement, so
    // the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_Dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_Dir;
};

}  // namespace orv
