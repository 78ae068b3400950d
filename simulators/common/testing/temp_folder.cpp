/*
 * Creates the folder with mkdtemp; when that fails the path stays empty and the destructor removes
 * nothing.
 */
#include "simulators/common/testing/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace orv {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
        m_Path = pattern;
    }
}

TempFolder::~TempFolder() {
    if (Made()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
}

}  // namespace orv
