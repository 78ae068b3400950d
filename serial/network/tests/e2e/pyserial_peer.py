#!/usr/bin/python3
"""An independent RFC 2217 peer for the network line's tests, built on Debian's python3-serial.

client URL HEX...   opens URL (rfc2217://HOST:PORT) with pyserial's client, sends each request
                    (hex bytes, one request an argument) and prints the ACU frame that answers
                    it as "answer HEX", one line a request; "no answer" when none came in time.
server DEVICE       serves DEVICE (a pseudo-terminal) through pyserial's RFC 2217 port manager
                    to one client on a free loopback port: prints "listening on PORT", then
                    relays until the client closes and prints the line's settings as the client
                    left them ("settings BAUD BITS PARITY STOPBITS").

The server starts the line at 9600 7N2, so that only the client's settings make it 57600 8N1 (a
parity other than none on a pseudo-terminal makes pyserial's later changes of the data size fail).
"""

import socket
import sys
import threading
import time

import serial
import serial.rfc2217

ANSWER_WAIT_S = 5.0


def read_frame(port):
    """One ACU frame, STX LEN payload SUM ETX (LEN + 4 bytes), or None when none came in time."""
    deadline = time.monotonic() + ANSWER_WAIT_S
    frame = bytearray()
    while time.monotonic() < deadline:
        byte = port.read(1)
        if not byte:
            continue
        if not frame and byte != b"\x02":
            continue  # before the frame's STX
        frame += byte
        if len(frame) >= 2 and len(frame) == frame[1] + 4:
            return bytes(frame)
    return None


def run_client(url, requests):
    # The flow-control flags keep the client from setting the modem lines and waiting for
    # answers a pseudo-terminal behind the server cannot give.
    port = serial.serial_for_url(url, baudrate=57600, bytesize=8, parity="N", stopbits=1,
                                 dsrdtr=True, rtscts=True, timeout=0.2)
    try:
        for request in requests:
            port.write(bytes.fromhex(request))
            frame = read_frame(port)
            print("answer " + frame.hex(" ").upper() if frame else "no answer", flush=True)
    finally:
        port.close()
    return 0


class PtyLine(serial.Serial):
    """A serial port on a pseudo-terminal, which has no modem lines: all of them read low."""

    @property
    def cts(self):
        return False

    @property
    def dsr(self):
        return False

    @property
    def ri(self):
        return False

    @property
    def cd(self):
        return False


class Connection:
    """The client's socket as the port manager writes to it: whole, from either thread."""

    def __init__(self, sock):
        self.sock = sock
        self.lock = threading.Lock()

    def write(self, data):
        with self.lock:
            self.sock.sendall(data)


def line_to_client(line, manager, connection, stop):
    while not stop.is_set():
        data = line.read(line.in_waiting or 1)
        if data:
            try:
                connection.write(b"".join(manager.escape(data)))
            except OSError:
                return


def run_server(device):
    line = PtyLine(device, baudrate=9600, bytesize=7, parity="N", stopbits=2, timeout=0.1)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print("listening on %d" % listener.getsockname()[1], flush=True)
    client, _ = listener.accept()
    client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    connection = Connection(client)
    manager = serial.rfc2217.PortManager(line, connection)
    stop = threading.Event()
    reader = threading.Thread(target=line_to_client, args=(line, manager, connection, stop))
    reader.start()
    try:
        while True:
            data = client.recv(1024)
            if not data:
                break
            line.write(b"".join(manager.filter(data)))
    except OSError:
        pass
    finally:
        stop.set()
        reader.join()
    print("settings %d %d %s %s" % (line.baudrate, line.bytesize, line.parity, line.stopbits),
          flush=True)
    client.close()
    line.close()
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "client":
        return run_client(argv[2], argv[3:])
    if len(argv) == 3 and argv[1] == "server":
        return run_server(argv[2])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
