/*
 * Runs a set of numbered timers on a hidden message-only window, one per host. Starting a timer
 * records its id, and killing it removes the id. WM_TIMER reaches the handler only while its id is
 * recorded. Expiries arrive through the message queue of the thread that created the host, so that
 * thread has to dispatch messages for them to fire.
 */
#include "platform/win32/win32_timer_service.h"

#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <set>

namespace orv {

namespace {

constexpr const wchar_t* kTimerWindowClass = L"OrvTimerWindow";

class Win32TimerHost : public TimerHost {
  public:
    explicit Win32TimerHost(TimerService::Handler handler);
    ~Win32TimerHost() override;
    Win32TimerHost(const Win32TimerHost&) = delete;
    Win32TimerHost& operator=(const Win32TimerHost&) = delete;

    // SetTimer with a running timer's id restarts it with the new period.
    void SetTimer(int id, int periodMs) override {
        // The cast through unsigned avoids sign extension: id -1 travels as 0xFFFFFFFF and is
        // turned back into -1 in WindowProc. Periods below USER_TIMER_MINIMUM are raised to it.
        if (m_Window != nullptr &&
            ::SetTimer(m_Window, static_cast<UINT_PTR>(static_cast<unsigned>(id)),
                       static_cast<UINT>(std::max(periodMs, USER_TIMER_MINIMUM)), nullptr) != 0) {
            m_Running.insert(id);
        }
    }

    void KillTimer(int id) override {
        // An id that isn't running is ignored, which also covers a host whose window couldn't be
        // created.
        if (m_Running.erase(id) != 0) {
            ::KillTimer(m_Window, static_cast<UINT_PTR>(static_cast<unsigned>(id)));
        }
    }

    bool IsTimerRunning(int id) const override { return m_Running.count(id) != 0; }

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    TimerService::Handler m_Handler;
    std::set<int> m_Running;
    HWND m_Window = nullptr;
};

void RegisterTimerWindowClass() {
    // The static initializer registers the class once per process, however many hosts are created.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // New windows start with the default procedure, because messages sent during creation
        // arrive before the host pointer is stored.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kTimerWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

Win32TimerHost::Win32TimerHost(TimerService::Handler handler) : m_Handler(std::move(handler)) {
    RegisterTimerWindowClass();
    m_Window = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (m_Window != nullptr) {
        // The pointer goes in before the procedure that reads it.
        SetWindowLongPtrW(m_Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrW(m_Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    }
}

Win32TimerHost::~Win32TimerHost() {
    if (m_Window != nullptr) {
        // DestroyWindow still sends messages to WindowProc; with the pointer cleared they can't
        // reach the host being destroyed. The window's timers end with it.
        SetWindowLongPtrW(m_Window, GWLP_USERDATA, 0);
        DestroyWindow(m_Window);
    }
}

LRESULT CALLBACK Win32TimerHost::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<Win32TimerHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_TIMER && host != nullptr) {
        const int id = static_cast<int>(static_cast<unsigned>(wParam));
        // A timer killed while its expiry was queued stays silent.
        if (host->m_Running.count(id) != 0) {
            host->m_Handler(id);
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<TimerHost> Win32TimerService::CreateTimers(Handler onTimer) {
    return std::make_unique<Win32TimerHost>(std::move(onTimer));
}

}  // namespace orv
