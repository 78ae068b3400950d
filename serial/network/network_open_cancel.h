// A stop for the network opens (name lookup, connection, the line's set-up) under way on other
// threads: whoever starts opens on a thread of its own cancels them when it goes away, so that
// it waits for none of them. Once cancelled it stays cancelled: an open under way ends at once,
// a later one fails at once, either way with PortOpenCause::Cancelled, nothing left open and
// nothing more sent.
//
// An open learns of its stop through the thread it runs on (NetworkOpenCancelScope), so that
// the link's layers between the opener and the network line stay as they are.
#pragma once

#include <functional>
#include <map>
#include <mutex>

namespace orv {

class NetworkOpenCancel {
  public:
    NetworkOpenCancel() = default;
    NetworkOpenCancel(const NetworkOpenCancel&) = delete;
    NetworkOpenCancel& operator=(const NetworkOpenCancel&) = delete;

    // Any thread, any number of times; the wakes watching run on the calling thread, each once.
    void Cancel();
    bool Cancelled() const;

    // Runs a wake on Cancel, or at once when already cancelled, until it ends: how an open's
    // waits learn of the stop (a write to a descriptor its poll waits on, an event its wait
    // includes). Once the watch is destroyed its wake has finished and never runs again. A
    // wake must not call back into this object.
    class Watch {
      public:
        Watch() = default;
        ~Watch();
        Watch(Watch&& other) noexcept;
        Watch& operator=(Watch&&) = delete;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

      private:
        friend class NetworkOpenCancel;
        Watch(NetworkOpenCancel* owner, int id) : m_Owner(owner), m_Id(id) {}
        NetworkOpenCancel* m_Owner = nullptr;
        int m_Id = 0;
    };
    [[nodiscard]] Watch OnCancel(std::function<void()> wake);

  private:
    mutable std::mutex m_Lock;
    bool m_Cancelled = false;
    int m_NextId = 1;
    std::map<int, std::function<void()>> m_Wakes;
};

// For its lifetime, the network opens on the constructing thread stop with `cancel`.
class NetworkOpenCancelScope {
  public:
    explicit NetworkOpenCancelScope(NetworkOpenCancel& cancel);
    ~NetworkOpenCancelScope();
    NetworkOpenCancelScope(const NetworkOpenCancelScope&) = delete;
    NetworkOpenCancelScope& operator=(const NetworkOpenCancelScope&) = delete;

  private:
    NetworkOpenCancel* m_Outer;
};

// The stop of the network opens on this thread; null outside every NetworkOpenCancelScope.
NetworkOpenCancel* ThreadNetworkOpenCancel();

}  // namespace orv
