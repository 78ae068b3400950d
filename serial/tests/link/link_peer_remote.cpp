// The line's far end in the Windows build: serial-peer, a native program behind the Wine COM
// port, driven over loopback TCP (see serial/tests/peer/serial_peer.cpp for the commands).
// ORV_LINK_PEER gives its control port, ORV_LINK_PORT the COM port it stands behind.
#include <windows.h>
// After windows.h:
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "serial/testing/loopback_lines.h"
#include "serial/tests/link/link_peer.h"
#include "serial/tests/peer/hex_text.h"

namespace orv {

namespace {

class RemotePeer : public LinkPeer {
  public:
    explicit RemotePeer(std::string portName) : m_PortName(std::move(portName)) {}

    bool Connect(int controlPort) { return m_Control.Connect(controlPort); }

    std::string PortName() const override { return m_PortName; }
    std::string AbsentPortName() const override { return "COM250"; }

    bool Send(const std::vector<uint8_t>& bytes) override {
        return Ask("SEND " + peer::Hex(bytes)) == "OK";
    }
    std::vector<uint8_t> Receive(size_t count, std::chrono::milliseconds limit) override {
        const std::string answer =
            Ask("RECV " + std::to_string(count) + " " + std::to_string(limit.count()));
        std::vector<uint8_t> bytes;
        if (answer.rfind("DATA ", 0) != 0 || !peer::FromHex(answer.substr(5), bytes)) {
            return {};
        }
        return bytes;
    }
    bool HangUp() override { return Ask("HANGUP") == "OK"; }
    bool Settings(PeerLineSettings& settings) override {
        const std::string answer = Ask("SETTINGS");
        unsigned long baud = 0;
        int bits = 0;
        int parity = 0;
        int stop2 = 0;
        if (std::sscanf(answer.c_str(), "SETTINGS %lu %d %d %d", &baud, &bits, &parity, &stop2) !=
            4) {
            return false;
        }
        settings = {static_cast<uint32_t>(baud), bits, parity != 0, stop2 != 0};
        return true;
    }

    // One command, one answer line; empty when the connection failed.
    std::string Ask(const std::string& command) { return m_Control.Ask(command); }

  private:
    LoopbackLines m_Control;
    std::string m_PortName;
};

}  // namespace

std::unique_ptr<LinkPeer> MakeLinkPeer(std::string& error) {
    const char* control = std::getenv("ORV_LINK_PEER");
    const char* port = std::getenv("ORV_LINK_PORT");
    if (control == nullptr || port == nullptr) {
        error = "ORV_LINK_PEER and ORV_LINK_PORT are not set: run scripts/test-windows.sh";
        return nullptr;
    }
    auto peer = std::make_unique<RemotePeer>(port);
    if (!peer->Connect(std::atoi(control))) {
        error = std::string("cannot reach serial-peer on port ") + control;
        return nullptr;
    }
    // Every test starts on a fresh pseudo-terminal behind the same COM port.
    if (peer->Ask("RENEW").rfind("OK", 0) != 0) {
        error = "serial-peer could not make a pseudo-terminal";
        return nullptr;
    }
    return peer;
}

namespace {

// Where the thread started: its start address and the module that holds it.
struct ThreadStart {
    bool known = false;
    void* address = nullptr;
    HMODULE module = nullptr;
};

ThreadStart StartOf(DWORD threadId) {
    using QueryThread = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
    constexpr int kThreadQuerySetWin32StartAddress = 9;
    ThreadStart start;
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId);
    if (thread == nullptr || query == nullptr) {
        if (thread != nullptr) {
            CloseHandle(thread);
        }
        return start;
    }
    start.known = query(thread, kThreadQuerySetWin32StartAddress, &start.address,
                        sizeof start.address, nullptr) == 0;
    CloseHandle(thread);
    if (start.known && start.address != nullptr) {
        GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(start.address), &start.module);
    }
    return start;
}

// Whether the thread started in a program module other than ntdll: the process's own threads
// (main, std::thread through the C runtime) do; the system's workers (thread pool, Wine's
// threads started from its Unix side, threads still being set up) do not.
bool StartedByTheProgram(const ThreadStart& start) {
    if (!start.known) {
        return true;  // cannot tell: count it
    }
    return start.module != nullptr && start.module != GetModuleHandleW(L"ntdll.dll");
}

std::vector<DWORD> OwnThreads() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            ids.push_back(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

}  // namespace

size_t ProcessThreads() {
    size_t count = 0;
    for (const DWORD id : OwnThreads()) {
        count += StartedByTheProgram(StartOf(id)) ? 1 : 0;
    }
    return count;
}

std::string DescribeThreads() {
    std::string text;
    for (const DWORD id : OwnThreads()) {
        const ThreadStart start = StartOf(id);
        char name[MAX_PATH] = "-";
        if (start.module != nullptr) {
            GetModuleFileNameA(start.module, name, MAX_PATH);
        }
        char line[MAX_PATH + 96];
        std::snprintf(line, sizeof line, "thread %lx start %p %s%s\n", id, start.address, name,
                      StartedByTheProgram(start) ? "" : " (not counted)");
        text += line;
    }
    return text;
}

size_t ProcessHandles() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

bool SecondOpenRefused() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
}

}  // namespace orv
