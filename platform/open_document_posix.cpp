#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/open_document.h"

namespace orv {

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::optional<std::string> OpenDocument(const std::string& path) {
    // An absolute path, so that the opener never reads the argument as one of its options.
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).string();
    if (error) {
        return error.message();
    }
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), absolute.data(), nullptr};
    pid_t pid = 0;
    if (const int failed = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ)) {
        return opener + ": " + std::generic_category().message(failed);
    }
    // The opener hands the document on and ends; its exit is collected off the caller's thread.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return std::nullopt;
}

}  // namespace orv
