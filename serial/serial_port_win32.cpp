// Win32 backend of the serial port: a COM port opened for overlapped I/O. The watcher
// waits for EV_RXCHAR with WaitCommEvent; clearing the event mask (SetCommMask 0) ends that wait;
// ClearCommError gives the count of waiting bytes, which ReadFile then takes at once.
//
// Some drivers end every WaitCommEvent at once without an event while the device is still there
// (Wine's, on a device without modem-status lines such as a pseudo-terminal). The first such
// wait switches this open port to waiting on a one-byte ReadFile instead, which the wake-up event
// ends; the byte it takes is handed out first by the next Read. Either way the watcher blocks in
// the driver, never spins, and a device that is gone fails the wait or the read.
//
// A network port (network/network_line.h) stands in the COM port's place: the watcher waits on
// the socket's network events (WSAEventSelect: bytes arrived, the connection ended) and the
// wake-up event together, so that it blocks in the system as it does on a COM port, with no
// thread or interval of its own, and Wake ends the wait by the same event.
// Winsock 2 before windows.h, which would otherwise bring the first Winsock's declarations.
#include <winsock2.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "serial/network/network_line.h"
#include "serial/serial_port.h"
#include "serial/win32_error.h"

namespace orv {

namespace {

constexpr DWORD kQueueSize = 4096;
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

void CloseHandleOnce(HANDLE& handle, HANDLE empty) {
    if (handle != empty) {
        CloseHandle(handle);
        handle = empty;
    }
}

// An unnamed manual-reset event, not signalled; null when the system refuses.
HANDLE NewEvent() {
    return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// The time-outs: a read returns at once with what is queued; no write time-out at
// 57600 baud (19200 / baud ms per byte, integer arithmetic). With `readBlocks` a read instead
// waits until it has the count asked for (the read wait asks for one byte; Read asks only for
// what ClearCommError reported queued, so it never waits).
void SetTimeouts(HANDLE port, uint32_t baud, bool readBlocks) {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = readBlocks ? 0 : MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = 19200 / baud;
    timeouts.WriteTotalTimeoutConstant = 0;
    SetCommTimeouts(port, &timeouts);  // not checked
}

// What SerialPort::Handles holds; a type of this file so that its helpers can name it.
struct PortHandles {
    HANDLE port = INVALID_HANDLE_VALUE;
    uint32_t baud = 0;
    OVERLAPPED read{};      // every ReadFile of Read
    OVERLAPPED write{};     // every WriteFile
    OVERLAPPED wait{};      // the watcher's own: WaitCommEvent, or the read wait
    HANDLE wake = nullptr;  // set by Wake, for the read wait and a Wake that comes early
    DCB saved{};            // the settings the driver reported at open; never written back
    // Watcher thread only, while open:
    bool readWait = false;  // WaitCommEvent ends without events here: wait on a read instead
    uint8_t stash = 0;      // the byte the read wait took
    bool stashed = false;
    // A network port: the connection, and the event of its socket's network events.
    std::unique_ptr<NetworkLine> network;
    WSAEVENT networkEvent = WSA_INVALID_EVENT;
    bool networkEnded = false;  // watcher thread: the connection's end was reported
};

// Completes an overlapped operation that did not finish at once, waiting at most `limitMs`
// (INFINITE for no bound); past the bound the operation is cancelled. Returns whether it
// succeeded; `count` gets the bytes it moved, also when it failed or was cancelled.
bool Complete(HANDLE port, OVERLAPPED& overlapped, DWORD limitMs, DWORD& count) {
    count = 0;
    if (limitMs != INFINITE && WaitForSingleObject(overlapped.hEvent, limitMs) != WAIT_OBJECT_0) {
        CancelIoEx(port, &overlapped);
    }
    // Waits for the result; ERROR_IO_INCOMPLETE cannot come back from a waiting call.
    return GetOverlappedResult(port, &overlapped, &count, TRUE) != FALSE;
}

// Writes `count` bytes with one overlapped WriteFile and waits at most `limitMs` (0: only what
// the driver takes at once) for all of them; past the bound the write is cancelled. Returns the
// bytes written: `count`, fewer when the write timed out part-way (0 when none went), or -1 when
// the port failed before any was written. The error state is cleared after a failure. This is
// the primitive for writes with a time bound, a whole frame or a byte.
int WriteWithin(PortHandles& h, const uint8_t* bytes, DWORD count, DWORD limitMs) {
    DWORD written = 0;
    if (WriteFile(h.port, bytes, count, &written, &h.write)) {
        return static_cast<int>(written);
    }
    DWORD errors = 0;
    if (GetLastError() != ERROR_IO_PENDING) {
        ClearCommError(h.port, &errors, nullptr);
        return -1;
    }
    const bool timedOut = WaitForSingleObject(h.write.hEvent, limitMs) != WAIT_OBJECT_0;
    if (timedOut) {
        CancelIoEx(h.port, &h.write);
    }
    // Waits for the result, also of a cancelled write, which may have moved some bytes.
    if (GetOverlappedResult(h.port, &h.write, &written, TRUE)) {
        return static_cast<int>(written);
    }
    const DWORD error = GetLastError();
    ClearCommError(h.port, &errors, nullptr);
    if (timedOut && error == ERROR_OPERATION_ABORTED) {
        return static_cast<int>(written);
    }
    return written > 0 ? static_cast<int>(written) : -1;
}

PortOpenResult SystemFailure(DWORD error) {
    return PortOpenResult::System(Win32Error(error));
}

// Why CreateFileW failed. A COM port is opened without sharing, so a port that another program
// has open is refused as access denied.
PortOpenResult OpenFailure(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return PortOpenResult::Failed(PortOpenCause::NotFound);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return PortOpenResult::Failed(PortOpenCause::Busy);
        default:
            return SystemFailure(error);
    }
}

}  // namespace

struct SerialPort::Handles : PortHandles {};

SerialPort::SerialPort() : m_Handles(std::make_unique<Handles>()) {}

SerialPort::~SerialPort() {
    Close();
}

PortOpenResult SerialPort::Open(const std::string& devicePath, uint32_t baud) {
    Close();
    Handles& h = *m_Handles;
    if (baud == 0) {
        return SystemFailure(ERROR_INVALID_PARAMETER);
    }
    if (IsNetworkPortName(devicePath)) {
        PortOpenResult result;
        h.network = NetworkLine::OpenNamed(devicePath, baud, result);
        return result;
    }
    h.read.hEvent = NewEvent();
    h.write.hEvent = h.read.hEvent != nullptr ? NewEvent() : nullptr;
    if (h.write.hEvent == nullptr) {
        const DWORD error = GetLastError();
        Close();
        return SystemFailure(error);
    }
    h.port = CreateFileW(WidenUtf8(devicePath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (h.port == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        Close();
        return OpenFailure(error);
    }
    h.baud = baud;
    SetCommMask(h.port, EV_RXCHAR);
    SetupComm(h.port, kQueueSize, kQueueSize);
    PurgeComm(h.port, kPurgeAll);
    SetTimeouts(h.port, baud, false);

    DCB settings{};
    settings.DCBlength = sizeof(DCB);
    h.saved.DCBlength = sizeof(DCB);
    // A handle that is no serial device (a file, a pipe) fails here.
    if (!GetCommState(h.port, &settings) || !GetCommState(h.port, &h.saved)) {
        Close();
        return PortOpenResult::Failed(PortOpenCause::NotSerial);
    }
    settings.BaudRate = baud;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    // Every byte passes as it is, as on POSIX: no XON/XOFF flow control (which would take 0x11
    // and 0x13 out of frames), no replacing of bytes with parity errors, no dropping of NULs.
    // The hardware flow control and the lines stay as the driver reported them.
    settings.fBinary = TRUE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    if (!SetCommState(h.port, &settings)) {
        const DWORD error = GetLastError();
        Close();
        return SystemFailure(error);
    }
    return {};
}

PortOpenResult SerialPort::CreateWakeup() {
    Handles& h = *m_Handles;
    if (h.network) {
        h.wake = NewEvent();
        if (h.wake == nullptr) {
            return SystemFailure(GetLastError());
        }
        h.networkEvent = WSACreateEvent();
        if (h.networkEvent == WSA_INVALID_EVENT ||
            WSAEventSelect(static_cast<SOCKET>(h.network->Descriptor()), h.networkEvent,
                           FD_READ | FD_CLOSE) != 0) {
            return SystemFailure(static_cast<DWORD>(WSAGetLastError()));
        }
        return {};
    }
    if (h.port == INVALID_HANDLE_VALUE) {
        return SystemFailure(ERROR_INVALID_HANDLE);
    }
    h.wait.hEvent = NewEvent();
    h.wake = h.wait.hEvent != nullptr ? NewEvent() : nullptr;
    // ThreadWatchComm sets the mask again before it waits.
    if (h.wake == nullptr || !SetCommMask(h.port, EV_RXCHAR)) {
        return SystemFailure(GetLastError());
    }
    return {};
}

void SerialPort::Close() {
    Handles& h = *m_Handles;
    if (h.port != INVALID_HANDLE_VALUE) {
        SetCommMask(h.port, 0);
        PurgeComm(h.port, kPurgeAll);
    }
    CloseHandleOnce(h.port, INVALID_HANDLE_VALUE);
    h.network.reset();
    if (h.networkEvent != WSA_INVALID_EVENT) {
        WSACloseEvent(h.networkEvent);
        h.networkEvent = WSA_INVALID_EVENT;
    }
    h.networkEnded = false;
    CloseHandleOnce(h.read.hEvent, nullptr);
    CloseHandleOnce(h.write.hEvent, nullptr);
    CloseHandleOnce(h.wait.hEvent, nullptr);
    CloseHandleOnce(h.wake, nullptr);
    h.readWait = false;
    h.stashed = false;
}

namespace {

bool IsSet(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// Waits for the watcher's pending operation or for Wake, whichever comes first; a woken wait
// cancels the operation and waits for it to let go of its buffers. Returns false when woken;
// otherwise `ok` tells whether the operation succeeded and `count` what it moved.
bool AwaitUnlessWoken(PortHandles& h, bool& ok, DWORD& count) {
    const HANDLE ends[] = {h.wait.hEvent, h.wake};
    const DWORD which = WaitForMultipleObjects(2, ends, FALSE, INFINITE);
    if (which != WAIT_OBJECT_0) {
        // A WaitCommEvent that began after Wake cleared the mask would not see that change: clear
        // the mask again, which ends it (Wine's waits do not heed CancelIoEx).
        CancelIoEx(h.port, &h.wait);
        SetCommMask(h.port, 0);
        GetOverlappedResult(h.port, &h.wait, &count, TRUE);
        ok = false;
        return which != WAIT_OBJECT_0 + 1;
    }
    ok = GetOverlappedResult(h.port, &h.wait, &count, FALSE) != FALSE;
    return true;
}

// The watcher's wait on a one-byte read, ended by the byte, by a failure or by Wake.
PortEvent WaitOnRead(PortHandles& h) {
    if (h.stashed) {
        return PortEvent::Readable;
    }
    DWORD count = 0;
    if (!ReadFile(h.port, &h.stash, 1, &count, &h.wait)) {
        bool ok = false;
        if (GetLastError() != ERROR_IO_PENDING) {
            return PortEvent::Failed;
        }
        if (!AwaitUnlessWoken(h, ok, count)) {
            return PortEvent::Woken;
        }
        if (!ok) {
            return PortEvent::Failed;
        }
    }
    // Without read time-outs a read ends with its byte or with an error: an empty one means the
    // device is gone, and waiting again would only spin.
    if (count == 0) {
        return PortEvent::Failed;
    }
    h.stashed = true;
    return PortEvent::Readable;
}

// The watcher's wait on a network port: bytes already decoded, the socket's network events or
// Wake. The events are taken (and the event reset) once reported: Winsock reports bytes again
// after the next receive leaves some, but the connection's end only once, so that is kept
// until Read reports it.
PortEvent WaitOnNetwork(PortHandles& h) {
    if (h.network->HasPending() || h.networkEnded) {
        return PortEvent::Readable;
    }
    const HANDLE ends[] = {h.networkEvent, h.wake};
    const DWORD which = WaitForMultipleObjects(2, ends, FALSE, INFINITE);
    if (which == WAIT_OBJECT_0 + 1) {
        return PortEvent::Woken;
    }
    WSANETWORKEVENTS events{};
    if (which != WAIT_OBJECT_0 || WSAEnumNetworkEvents(static_cast<SOCKET>(h.network->Descriptor()),
                                                       h.networkEvent, &events) != 0) {
        return PortEvent::Failed;
    }
    h.networkEnded = (events.lNetworkEvents & FD_CLOSE) != 0;
    return PortEvent::Readable;
}

}  // namespace

PortEvent SerialPort::Wait() {
    Handles& h = *m_Handles;
    if (IsSet(h.wake)) {
        return PortEvent::Woken;
    }
    if (h.network) {
        return WaitOnNetwork(h);
    }
    if (h.readWait) {
        return WaitOnRead(h);
    }
    DWORD events = 0;
    DWORD ignored = 0;
    bool ended = WaitCommEvent(h.port, &events, &h.wait) != FALSE;
    // SetCommMask(0) from Wake ends a pending wait; the wake-up event covers a Wake that came
    // between the check above and the wait.
    if (!ended && GetLastError() == ERROR_IO_PENDING && !AwaitUnlessWoken(h, ended, ignored)) {
        return PortEvent::Woken;
    }
    if (ended && (events & EV_RXCHAR) != 0) {
        return PortEvent::Readable;
    }
    // SetCommMask(0) ends the wait with no event (Windows) or ERROR_OPERATION_ABORTED (Wine).
    if (IsSet(h.wake)) {
        return PortEvent::Woken;
    }
    // Nobody cleared the mask: the device is gone, or its driver cannot wait for events.
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(h.port, &errors, &status)) {
        return PortEvent::Failed;
    }
    if (status.cbInQue > 0) {
        return PortEvent::Readable;
    }
    h.readWait = true;
    SetTimeouts(h.port, h.baud, true);
    return WaitOnRead(h);
}

int SerialPort::Read(uint8_t* buffer, int size) {
    Handles& h = *m_Handles;
    if (h.network) {
        return h.network->Read(buffer, size);
    }
    int count = 0;
    if (h.stashed && size > 0) {
        buffer[count++] = h.stash;
        h.stashed = false;
    }
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(h.port, &errors, &status)) {
        return count > 0 ? count : -1;  // the device is gone
    }
    const DWORD wanted = std::min<DWORD>(status.cbInQue, static_cast<DWORD>(size - count));
    if (wanted == 0) {
        return count;
    }
    DWORD got = 0;
    if (!ReadFile(h.port, buffer + count, wanted, &got, &h.read) &&
        (GetLastError() != ERROR_IO_PENDING || !Complete(h.port, h.read, INFINITE, got))) {
        // Read errors give what was read; only a device that no longer answers is a failure.
        if (!ClearCommError(h.port, &errors, nullptr) && count == 0 && got == 0) {
            return -1;
        }
    }
    return count + static_cast<int>(got);
}

int SerialPort::WriteBlock(const uint8_t* bytes, int size, int boundMs) {
    Handles& h = *m_Handles;
    if (h.network) {
        return h.network->WriteBlock(bytes, size, boundMs);
    }
    if (h.port == INVALID_HANDLE_VALUE) {
        return -1;
    }
    if (size <= 0) {
        return 0;
    }
    return WriteWithin(h, bytes, static_cast<DWORD>(size),
                       static_cast<DWORD>(std::max(boundMs, 0)));
}

void SerialPort::Wake() {
    Handles& h = *m_Handles;
    if (h.wake != nullptr) {
        SetEvent(h.wake);
    }
    if (h.port != INVALID_HANDLE_VALUE) {
        SetCommMask(h.port, 0);  // ends a WaitCommEvent in progress
    }
}

std::string SerialPort::PeerAddress() const {
    return m_Handles->network ? m_Handles->network->PeerAddress() : std::string();
}

int SerialPort::RoundTripMs() const {
    return m_Handles->network ? m_Handles->network->RoundTripMs() : 0;
}

std::string DevicePathFor(const std::string& portName) {
    // "\\.\COM12": the device namespace, which every COM port opens by (COM10 and above only by
    // it). A name that is already a path stays as it is.
    if (portName.find_first_of("\\/:") != std::string::npos) {
        return portName;
    }
    return "\\\\.\\" + portName;
}

}  // namespace orv
