"""Raw HTTP/1.1 clients for the server's end-to-end tests: what curl will not
send (broken requests, half requests, thousands of idle connections).
Usage: raw_http.py CHECK PORT [ARGS]; exits non-zero with the reason."""
import resource
import socket
import sys
import threading
import time


def connect(port, timeout=20.0):
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    s.settimeout(timeout)
    return s


_unread = {}  # bytes read past an answer, by socket: the next pipelined one's


def read_answer(s):
    """One whole answer: (status, headers, body); the body by Content-Length."""
    data = _unread.pop(s.fileno(), b"")
    while b"\r\n\r\n" not in data:
        chunk = s.recv(65536)
        if not chunk:
            raise AssertionError("the connection closed before an answer: %r" % data[:200])
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1])
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get("content-length", "0"))
    while len(body) < length:
        chunk = s.recv(65536)
        if not chunk:
            raise AssertionError("the answer ended after %d of %d bytes" % (len(body), length))
        body += chunk
    if len(body) > length:
        _unread[s.fileno()] = body[length:]
    return status, headers, body[:length]


def ask(port, request):
    with connect(port) as s:
        s.sendall(request)
        return read_answer(s)


def healthy(port):
    status, _, body = ask(port, b"GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n")
    assert status == 200, "/healthz: %d %r" % (status, body)


def check_malformed(port):
    long_uri = b"/v1/day?town=" + b"a" * 3000
    cases = [
        ("a request line that is none", b"HELLO\r\n\r\n", 400),
        ("a version that is none", b"GET /healthz HTTP/9.x\r\nHost: t\r\n\r\n", 400),
        ("a header over 8 KiB", b"GET /healthz HTTP/1.1\r\nHost: t\r\nX-Big: " + b"b" * 9000 + b"\r\n\r\n", 431),
        ("many headers over 8 KiB", b"GET /healthz HTTP/1.1\r\nHost: t\r\n" + b"X-A: 0123456789\r\n" * 600 + b"\r\n", 431),
        ("an address over 2048 bytes", b"GET " + long_uri + b" HTTP/1.1\r\nHost: t\r\n\r\n", 414),
        ("a body", b"GET /v1/methods HTTP/1.1\r\nHost: t\r\nContent-Length: 5\r\n\r\nhello", 413),
        ("a chunked body", b"GET /v1/methods HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 413),
        ("a POST", b"POST /v1/day?town=London HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n", 405),
        ("a DELETE", b"DELETE /v1/towns HTTP/1.1\r\nHost: t\r\n\r\n", 405),
        ("a bad %-escape", b"GET /v1/day?town=%zz HTTP/1.1\r\nHost: t\r\n\r\n", 400),
        ("an unknown route", b"GET /v2/day HTTP/1.1\r\nHost: t\r\n\r\n", 404),
    ]
    for name, request, expected in cases:
        status, headers, body = ask(port, request)
        assert status == expected, "%s: %d, not %d: %r" % (name, status, expected, body[:200])
        assert headers.get("content-type") == "application/problem+json", "%s: %r" % (name, headers)
        if expected == 405:
            assert headers.get("allow") == "GET, HEAD", "%s: Allow %r" % (name, headers.get("allow"))
        healthy(port)


def check_slow(port):
    """A client that sends half a request and waits: 408 at the request time
    limit, while the others are answered; one that sends nothing is closed."""
    slow = connect(port, timeout=30)
    started = time.monotonic()
    slow.sendall(b"GET /v1/day?town=London HTTP/1.1\r\nHost: t\r\n")
    silent = connect(port, timeout=30)
    silent_started = time.monotonic()
    for _ in range(20):
        t = time.monotonic()
        healthy(port)
        assert time.monotonic() - t < 2, "/healthz took %.1f s beside a slow client" % (time.monotonic() - t)
        time.sleep(0.1)
    status, _, body = read_answer(slow)
    waited = time.monotonic() - started
    assert status == 408, "the half request: %d %r" % (status, body)
    assert 9 <= waited <= 12, "the half request was answered after %.1f s, not 10" % waited
    assert slow.recv(100) == b"", "the connection stayed open after 408"
    assert silent.recv(100) == b"", "the silent connection got bytes"
    waited = time.monotonic() - silent_started
    assert 13 <= waited <= 18, "the silent connection was closed after %.1f s, not 15" % waited
    healthy(port)


def metric(port, name):
    status, _, body = ask(port, b"GET /metrics HTTP/1.1\r\nHost: t\r\n\r\n")
    assert status == 200
    for line in body.decode().splitlines():
        if line.startswith(name + " "):
            return float(line.split()[1])
    raise AssertionError("no %s in /metrics" % name)


def check_idle(port, wanted):
    """As many idle connections as the descriptors allow, up to `wanted`."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    count = min(wanted, hard - 200)
    assert count >= 1000, "only %d descriptors" % hard
    idle = [connect(port) for _ in range(count)]
    healthy(port)
    # The kernel has them all; the server takes them from its queue meanwhile.
    deadline = time.monotonic() + 20
    while (open_now := metric(port, "mawqitar_open_connections")) < count:
        assert time.monotonic() < deadline, "the server holds %d of %d connections" % (open_now, count)
        time.sleep(0.1)
    # Idle ones still work.
    for s in idle[:: count // 10]:
        s.sendall(b"GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n")
        status, _, _ = read_answer(s)
        assert status == 200
    for s in idle:
        s.close()
    deadline = time.monotonic() + 10
    while metric(port, "mawqitar_open_connections") > 5:
        assert time.monotonic() < deadline, "closed connections are still counted open"
        time.sleep(0.1)
    print("idle connections held: %d" % count)


def check_stop(port, pid):
    """SIGTERM with an answer being written: it is finished whole, and the
    connection closed after it."""
    import os
    import signal

    # Pipelined calendars (380 KB each) that the client does not read yet:
    # more than the kernel's send buffer (at most 4 MB) holds, so the server is
    # still writing one when the signal comes.
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    s.settimeout(20)
    s.connect(("127.0.0.1", port))
    s.sendall(b"GET /v1/calendar.ics?town=London HTTP/1.1\r\nHost: t\r\n\r\n" * 20)
    assert s.recv(1, socket.MSG_PEEK) == b"H", "no answer began"
    time.sleep(1)
    os.kill(pid, signal.SIGTERM)
    time.sleep(0.5)
    os.kill(pid, 0)  # still there: an answer is not written yet
    answers = 0
    while True:
        try:
            status, _, body = read_answer(s)
        except AssertionError as e:
            assert answers > 0 and "closed before an answer: b''" in str(e), str(e)
            break
        assert status == 200, status
        assert body.rstrip().endswith(b"END:VCALENDAR"), "an answer cut short: %r" % body[-40:]
        answers += 1
    assert 0 < answers < 20, "%d answers: the server answered on after SIGTERM" % answers


if __name__ == "__main__":
    check, port = sys.argv[1], int(sys.argv[2])
    try:
        if check == "malformed":
            check_malformed(port)
        elif check == "slow":
            check_slow(port)
        elif check == "idle":
            check_idle(port, int(sys.argv[3]))
        elif check == "stop":
            check_stop(port, int(sys.argv[3]))
        else:
            raise SystemExit("unknown check " + check)
    except AssertionError as e:
        print("FAIL: %s: %s" % (check, e), file=sys.stderr)
        sys.exit(1)
