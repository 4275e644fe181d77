#!/usr/bin/python3
"""Records the engine's own trace of a program zapping through live pages,
and splits each zap in it into its steps.

Usage: bench/zap_trace.py record PORT SECONDS TRACE
       bench/zap_trace.py split TRACE LABEL

record asks the program's DevTools server on the loopback PORT to trace for
SECONDS and writes the trace (Chrome's JSON trace format) to TRACE. split
prints, for each zap in TRACE, one "LABEL 1 MEASURE VALUE" line a step, as the
benchmark's samples.tsv holds them: every zap counts in the one run.

A zap runs from the old page's leaving beacon to the new page's first-frame
beacon (the demo portal's stream-zapped pages). Its steps are read from the
renderer's resource requests and its main and worker threads' work.
"""

import base64
import json
import os
import re
import socket
import struct
import sys
import time
import urllib.request
from collections import defaultdict

CATEGORIES = (
    "navigation", "loading", "toplevel", "v8", "blink", "media", "net",
    "devtools.timeline", "disabled-by-default-v8.compile", "v8.execute",
)


class DevTools:
    """A DevTools protocol session with the browser over its WebSocket, as
    RFC 6455 has it: text frames only, masked from this side."""

    def __init__(self, port):
        for _ in range(200):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version") as answer:
                    address = json.load(answer)["webSocketDebuggerUrl"]
                break
            except OSError:
                time.sleep(0.1)
        else:
            sys.exit(f"zap_trace: no DevTools server on port {port}")
        path = address.split(str(port), 1)[1]
        self.socket = socket.create_connection(("127.0.0.1", port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.socket.sendall(
            f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n".encode())
        self.stream = self.socket.makefile("rb")
        if b" 101 " not in self.stream.readline():
            sys.exit("zap_trace: the DevTools server refused the WebSocket")
        while self.stream.readline() not in (b"\r\n", b""):
            pass
        self.last_id = 0
        self.events = []

    def send(self, text):
        payload = text.encode()
        length = len(payload)
        if length < 126:
            header = struct.pack("!BB", 0x81, 0x80 | length)
        elif length < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, length)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, length)
        mask = os.urandom(4)
        self.socket.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def receive(self):
        message = b""
        while True:
            first, second = self.stream.read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self.stream.read(2))[0]
            elif length == 127:
                length = struct.unpack("!Q", self.stream.read(8))[0]
            payload = self.stream.read(length)
            if first & 0x0F in (0x1, 0x0):
                message += payload
                if first & 0x80:
                    return json.loads(message)

    def call(self, method, **params):
        self.last_id += 1
        self.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        while True:
            message = self.receive()
            if message.get("id") == self.last_id:
                if "error" in message:
                    sys.exit(f"zap_trace: {method}: {message['error']}")
                return message["result"]
            self.events.append(message)

    def event(self, method):
        while True:
            for message in self.events:
                if message.get("method") == method:
                    return message["params"]
            self.events.append(self.receive())


def record(port, seconds, out):
    devtools = DevTools(port)
    devtools.call("Tracing.start", transferMode="ReturnAsStream",
                  traceConfig={"includedCategories": list(CATEGORIES),
                               "recordMode": "recordAsMuchAsPossible"})
    time.sleep(seconds)
    devtools.call("Tracing.end")
    stream = devtools.event("Tracing.tracingComplete")["stream"]
    with open(out, "wb") as trace:
        while True:
            chunk = devtools.call("IO.read", handle=stream, size=1 << 20)
            data = chunk["data"]
            trace.write(base64.b64decode(data) if chunk.get("base64Encoded") else data.encode())
            if chunk.get("eof"):
                break
    devtools.call("IO.close", handle=stream)


def data_of(event):
    return (event.get("args") or {}).get("data") or {}


def url_of(event):
    return data_of(event).get("url") or ""


def request_id(event):
    return data_of(event).get("requestId")


def zaps(events):
    """Each zap's moments (ms on the trace's clock), from the resource
    requests of the renderers: leaving, page, playlist, segment,
    segment_in, appended, frame."""
    finished = {request_id(e): e["ts"] / 1000 for e in events if e.get("name") == "ResourceFinish"}
    appends = sorted(e["ts"] / 1000 for e in events if e.get("name") == "SourceBuffer::appendBuffer")
    sends = sorted((e for e in events if e.get("name") == "ResourceSendRequest"),
                   key=lambda e: e["ts"])
    found, leaving, zap = [], None, None
    for event in sends:
        url, at = url_of(event), event["ts"] / 1000
        page = re.search(r"/live/(\d+)\.html$", url)
        if "/beacon/leaving/" in url:
            leaving, zap = at, None
        elif page and leaving is not None and "/beacon/" not in url:
            zap = {"leaving": leaving, "page": at}
            leaving = None
        elif zap is None:
            continue
        elif url.endswith(".m3u8"):
            zap.setdefault("playlist", at)
        elif url.endswith(".ts") and "segment" not in zap:
            zap["segment"] = at
            zap["segment_in"] = finished.get(request_id(event))
        elif "/beacon/first-frame/" in url:
            zap["frame"] = at
            if zap.get("segment_in"):
                zap["appended"] = next((a for a in appends if a >= zap["segment_in"]), None)
            if all(zap.get(step) for step in STEPS_FROM):
                found.append(zap)
            zap = None
    return found


# Each step of a zap: the moment it ends, and the one it runs from.
STEPS_FROM = {
    "page": "leaving", "playlist": "page", "segment": "playlist",
    "segment_in": "segment", "appended": "segment_in", "frame": "appended",
}


def thread_names(events):
    return {(e["pid"], e["tid"]): e["args"]["name"] for e in events
            if e.get("ph") == "M" and e.get("name") == "thread_name"}


# The work of a zap that is not a moment: summed durations of these events
# inside the zap, on the renderers' main threads or their dedicated workers,
# of resources whose address starts so.
WORK = (
    ("script_worlds", "CrRendererMain", "LocalWindowProxy::Initialize", ""),
    ("program_scripts", "CrRendererMain", "EvaluateScript", "userscript:"),
    ("page_scripts", "CrRendererMain", "EvaluateScript", "http"),
    ("worker_compile", "DedicatedWorker", "v8.compile", ""),
    ("worker_scripts", "DedicatedWorker", "EvaluateScript", ""),
)


def work(events, zap, threads):
    done = defaultdict(float)
    begin, end = zap["leaving"] * 1000, zap["frame"] * 1000
    for event in events:
        if event.get("ph") != "X" or not begin <= event["ts"] < end:
            continue
        thread = threads.get((event["pid"], event["tid"]), "")
        for measure, on, name, address in WORK:
            if thread.startswith(on) and event["name"] == name and url_of(event).startswith(
                    address):
                done[measure] += event.get("dur", 0) / 1000
    return done


def split(path, label):
    with open(path, encoding="utf-8") as trace:
        loaded = json.load(trace)
    events = loaded["traceEvents"] if isinstance(loaded, dict) else loaded
    threads = thread_names(events)
    for zap in zaps(events):
        lines = {f"trace_{step}": zap[step] - zap[since] for step, since in STEPS_FROM.items()}
        lines["trace_zap"] = zap["frame"] - zap["leaving"]
        lines.update({f"trace_{k}": v for k, v in work(events, zap, threads).items()})
        for measure, value in lines.items():
            print(f"{label}\t1\t{measure}\t{value:.2f}")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "record":
        record(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4])
    elif len(sys.argv) == 4 and sys.argv[1] == "split":
        split(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
