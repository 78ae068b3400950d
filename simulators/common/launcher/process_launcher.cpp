// process-launcher: runs native programs (the simulators) for the Windows build's end-to-end
// tests under Wine, which cannot start a Linux program and read its output themselves. It listens
// on a loopback TCP port; every connection owns at most one child process, which ends with the
// connection. One line per command, one line per answer:
//   LINE                  a fresh COM port of the Wine prefix  -> LINE <link path> COM<n>
//   START <0|1> <argv>    starts argv (tab-separated; a relative program path is taken from
//                         --root), standard error joined when 1 -> OK <pid>
//   WAITLINE <ms> <text>  the next output line that begins with text -> LINE <line> or NONE
//   WAITEXIT <ms>         waits for the child's end           -> EXIT <code> or RUNNING
//   SIGNAL <n>            sends signal n to the child          -> OK
//   STOP <ms>             SIGTERM, SIGKILL after ms           -> STOPPED <code>
//   PEAK                  the child's peak resident size       -> PEAK <KiB>
// Errors answer "ERR <text>". It prints "process-launcher: control port <port>" once it listens
// and runs until it is terminated.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "serial/testing/loopback_lines.h"
#include "simulators/common/child_process.h"

namespace {

std::string g_Root;        // where relative program paths start
std::string g_PortFolder;  // the prefix's dosdevices folder
std::atomic<int> g_NextPort{20};

// COM20 and up: below them stand the ports that scripts/test-windows.sh links itself. A port is
// free when no link is there, or only one left by a killed simulator (its pseudo-terminal gone;
// the simulators replace an old link).
std::string FreshPort() {
    for (int n = g_NextPort++; n <= 250; n = g_NextPort++) {
        const std::string link = g_PortFolder + "/com" + std::to_string(n);
        struct stat target {};
        if (stat(link.c_str(), &target) != 0) {
            return "LINE " + link + " COM" + std::to_string(n);
        }
    }
    return "ERR no free COM port";
}

std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> argv;
    std::istringstream in(text);
    for (std::string argument; std::getline(in, argument, '\t');) {
        argv.push_back(argument);
    }
    if (!argv.empty() && !argv[0].starts_with('/')) {
        argv[0] = g_Root + "/" + argv[0];
    }
    return argv;
}

// The number before the first blank of `text` and the rest after it.
bool SplitNumber(const std::string& text, long& number, std::string& rest) {
    char* end = nullptr;
    number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        return false;
    }
    rest = *end == ' ' ? std::string(end + 1) : std::string(end);
    return true;
}

std::string Answer(orv::ChildProcess& child, const std::string& line) {
    const size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    long number = 0;
    std::string rest;
    const bool numbered =
        space != std::string::npos && SplitNumber(line.substr(space + 1), number, rest);
    const std::chrono::milliseconds ms(number);
    if (command == "LINE") {
        return FreshPort();
    }
    if (command == "PEAK") {
        return "PEAK " + std::to_string(child.PeakResidentKb());
    }
    if (!numbered) {
        return "ERR bad command";
    }
    if (command == "START") {
        return child.Start(SplitArguments(rest), number != 0)
                   ? "OK"
                   : "ERR cannot start " + rest.substr(0, rest.find('\t'));
    }
    if (command == "WAITLINE") {
        std::string found;
        return child.WaitForLine(rest, ms, &found) ? "LINE " + found : "NONE";
    }
    if (command == "WAITEXIT") {
        const std::optional<int> code = child.WaitExit(ms);
        return code ? "EXIT " + std::to_string(*code) : "RUNNING";
    }
    if (command == "SIGNAL") {
        child.Signal(static_cast<int>(number));
        return "OK";
    }
    if (command == "STOP") {
        return "STOPPED " + std::to_string(child.Stop(ms));
    }
    return "ERR unknown command";
}

// One client: its commands until it hangs up; then its child is stopped.
void Serve(int client) {
    orv::ChildProcess child;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(client, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string answer = Answer(child, pending.substr(0, end)) + "\n";
            pending.erase(0, end + 1);
            if (send(client, answer.data(), answer.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(answer.size())) {
                close(client);
                return;
            }
        }
    }
    close(client);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--root") == 0) {
            g_Root = argv[i + 1];
        } else if (std::strcmp(argv[i], "--ports") == 0) {
            g_PortFolder = argv[i + 1];
        }
    }
    if (g_Root.empty() || g_PortFolder.empty()) {
        std::fprintf(stderr, "usage: process-launcher --root BUILD_DIR --ports DOSDEVICES_DIR\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    unsigned port = 0;
    const int listener = orv::ListenOnLoopback(port);
    if (listener < 0) {
        std::perror("process-launcher: socket");
        return 1;
    }
    std::printf("process-launcher: control port %u\n", port);
    std::fflush(stdout);
    for (;;) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            std::thread(Serve, client).detach();
        }
    }
}
