/*
 * Keeps a cancelled flag and a map of wakes under one mutex, so that a wake registered while
 * Cancel runs is neither missed nor run twice. A thread-local pointer, set and restored by nested
 * scopes, hands the current stop to code on that thread.
 */
#include "serial/network/network_open_cancel.h"

#include <utility>

namespace orv {

namespace {

thread_local NetworkOpenCancel* t_Cancel = nullptr;

}  // namespace

void NetworkOpenCancel::Cancel() {
    const std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Cancelled) {
        return;
    }
    m_Cancelled = true;
    for (auto& [id, wake] : m_Wakes) {
        wake();
    }
}

bool NetworkOpenCancel::Cancelled() const {
    const std::lock_guard<std::mutex> guard(m_Lock);
    return m_Cancelled;
}

NetworkOpenCancel::Watch NetworkOpenCancel::OnCancel(std::function<void()> wake) {
    const std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Cancelled) {
        // Runs under the lock and is not stored, so the empty Watch returned has nothing to erase.
        wake();
        return {};
    }
    const int id = m_NextId++;
    m_Wakes.emplace(id, std::move(wake));
    return {this, id};
}

NetworkOpenCancel::Watch::Watch(Watch&& other) noexcept
    : m_Owner(std::exchange(other.m_Owner, nullptr)), m_Id(other.m_Id) {}

// Under the owner's lock: a wake that Cancel runs now finishes first.
NetworkOpenCancel::Watch::~Watch() {
    if (m_Owner != nullptr) {
        const std::lock_guard<std::mutex> guard(m_Owner->m_Lock);
        m_Owner->m_Wakes.erase(m_Id);
    }
}

NetworkOpenCancelScope::NetworkOpenCancelScope(NetworkOpenCancel& cancel) : m_Outer(t_Cancel) {
    t_Cancel = &cancel;
}

NetworkOpenCancelScope::~NetworkOpenCancelScope() {
    // Puts the enclosing scope's stop back, so scopes must end in reverse order on their own
    // thread.
    t_Cancel = m_Outer;
}

NetworkOpenCancel* ThreadNetworkOpenCancel() {
    return t_Cancel;
}

}  // namespace orv
