/*
 * A background thread sleeps in poll on two descriptors: an inotify watch on the slave's path and
 * the read end of a pipe. A close event makes it ask whether another program still holds the slave
 * and, when none does, clear the exclusive flag through the owner's descriptor. Stop wakes the
 * thread through the pipe, so the slave descriptor has to stay open until Stop has returned.
 */
#include "simulators/common/exclusive_release.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "serial/port_holders.h"

namespace orv {

namespace {

void CloseOnce(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

ExclusiveRelease::ExclusiveRelease(int slaveFd, const std::string& slavePath) : m_SlaveFd(slaveFd) {
    int stop[2];
    m_Notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_Notify < 0 ||
        inotify_add_watch(m_Notify, slavePath.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0 ||
        pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
        // No thread runs yet, so Started() stays false and the pipe members keep their -1.
        CloseOnce(m_Notify);
        return;
    }
    m_StopRead = stop[0];
    m_StopWrite = stop[1];
    try {
        m_Watcher = std::thread(&ExclusiveRelease::Watch, this);
    } catch (const std::system_error&) {
        Stop();
    }
}

ExclusiveRelease::~ExclusiveRelease() {
    Stop();
}

void ExclusiveRelease::Stop() {
    if (m_Watcher.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = write(m_StopWrite, &stop, 1);
        m_Watcher.join();
    }
    // Only after the join, since Watch polls and reads these descriptors until it returns.
    CloseOnce(m_Notify);
    CloseOnce(m_StopRead);
    CloseOnce(m_StopWrite);
}

void ExclusiveRelease::Watch() {
    // The simulator's signals belong to its main loop.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    pollfd watched[] = {{m_Notify, POLLIN, 0}, {m_StopRead, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        // The events say only that someone closed it (or that some were lost): who still holds
        // it is asked of the system.
        alignas(inotify_event) char events[4096];
        // Empties the non-blocking queue, so that a burst of closes costs one holder check.
        while (read(m_Notify, events, sizeof events) > 0) {
        }
        if (!OtherPortHolder(m_SlaveFd)) {
            ioctl(m_SlaveFd, TIOCNXCL);
        }
    }
}

}  // namespace orv
