#include "simulators/boot/boot_server.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace orv::bootsim {

BootServer::BootServer(const SimOptions& options, PseudoTerminal& terminal, int wakeFd)
    : m_Options(options),
      m_Terminal(terminal),
      m_WakeFd(wakeFd),
      m_Start(std::chrono::steady_clock::now()),
      m_Device(options.device, *this) {}

int BootServer::Run() {
    for (;;) {
        // A frame the line took part of waits for room: its rest goes out before anything else.
        const short events = m_Output.WaitsForRoom(NowMs()) ? POLLIN | POLLOUT : POLLIN;
        pollfd fds[2] = {{m_Terminal.MasterFd(), events, 0}, {m_WakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("boot-sim: poll");
            return 1;
        }
        if (fds[1].revents & POLLIN) {
            return 0;
        }
        if (fds[0].revents & POLLOUT) {
            WriteWaiting();
        }
        if (fds[0].revents & POLLIN) {
            uint8_t bytes[4096];
            const ssize_t n = read(m_Terminal.MasterFd(), bytes, sizeof bytes);
            if (n > 0) {
                m_Device.OnBytes(bytes, static_cast<size_t>(n));
            }
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            // The simulator holds a slave descriptor itself, so this is a fault, not a peer
            // closing the port.
            std::fprintf(stderr, "boot-sim: the pseudo-terminal failed\n");
            return 1;
        }
    }
}

void BootServer::Send(const std::vector<uint8_t>& bytes) {
    if (!m_Output.Add({TimedChunk{NowMs(), bytes}})) {
        Log("answer dropped: too many answers wait for the line");
    }
    WriteWaiting();
}

void BootServer::WriteWaiting() {
    if (m_Output.WriteDue(m_Terminal.MasterFd(), NowMs()).dropped > 0) {
        // Only when nobody reads the line for a long time does its buffer fill up.
        Log("answer dropped: the line's buffer is full");
    }
}

int64_t BootServer::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_Start)
        .count();
}

void BootServer::Log(const std::string& line) {
    if (!m_Options.verbose) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    std::fprintf(stderr, "[%8.3f] %s\n", seconds, line.c_str());
}

void BootServer::Finished(const std::vector<uint8_t>& flash) {
    if (m_Options.dumpPath.empty()) {
        return;
    }
    // Written beside and renamed, so that a reader never sees a half-written dump.
    const std::string partial = m_Options.dumpPath + ".partial";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(partial.c_str(), "wb"),
                                                         &std::fclose);
    const bool written =
        file && std::fwrite(flash.data(), 1, flash.size(), file.get()) == flash.size();
    const bool closed = file && std::fclose(file.release()) == 0;
    if (!written || !closed || std::rename(partial.c_str(), m_Options.dumpPath.c_str()) != 0) {
        std::fprintf(stderr, "boot-sim: cannot write the dump %s\n", m_Options.dumpPath.c_str());
        return;
    }
    std::printf("boot-sim: dumped %zu bytes to %s\n", flash.size(), m_Options.dumpPath.c_str());
    std::fflush(stdout);
}

}  // namespace orv::bootsim
