#include "serial/headless/interrupt_watch.h"

#include <chrono>

namespace orv {

namespace {

// How often the flag is looked at: well below what a person notices; the thread lives only as
// long as the open.
constexpr std::chrono::milliseconds kLookEvery{10};

}  // namespace

InterruptWatch::InterruptWatch(const std::atomic<int>* interrupt) {
    if (interrupt == nullptr) {
        return;
    }
    if (interrupt->load() != 0) {
        m_Cancel.Cancel();  // before the open starts: it connects nowhere
        return;
    }
    m_Watcher = std::thread([this, interrupt] { Watch(*interrupt); });
}

InterruptWatch::~InterruptWatch() {
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Ending = true;
    }
    m_Wake.notify_all();
    if (m_Watcher.joinable()) {
        m_Watcher.join();
    }
}

void InterruptWatch::Watch(const std::atomic<int>& interrupt) {
    std::unique_lock<std::mutex> lock(m_Lock);
    while (!m_Ending && interrupt.load() == 0) {
        m_Wake.wait_for(lock, kLookEvery);
    }
    if (!m_Ending) {
        lock.unlock();
        m_Cancel.Cancel();
    }
}

}  // namespace orv
