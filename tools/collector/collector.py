#!/usr/bin/env python3
"""A collector to run beside the game: it takes the tracking events and exception reports the game
sends, checks each request's signature as the real services do, and prints what arrived.

    python3 tools/collector/collector.py [--port 8765] [--key KEY]
    storyknots --tracking-url http://127.0.0.1:8765 ...

Every request is answered 200 with an empty body. A line per request says whether its signature holds
("sign ok" or "SIGN BAD"), then a line per event: its name, sequence number, level and parameters.
--port 0 picks a free port; the first line printed says which.
"""
import argparse
import hashlib
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

TRACK_PREFIX = "/v1/track/"
INSTALL_PREFIX = "/installs.do/quill/"
LOG_PATH = "/v2/app_log"


def md5(data: bytes) -> str:
    return hashlib.md5(data).hexdigest()


def describe_event(event: dict) -> str:
    params = []
    i = 1
    while f"v{i}" in event:
        params.append(f"v{i}={event[f'v{i}']!r}")
        i += 1
    return (f"  event {event.get('$action')} seq={event.get('$seq')} level={event.get('level')} "
            + " ".join(params)).rstrip()


def make_handler(args, out):
    class Handler(BaseHTTPRequestHandler):
        def log_message(self, fmt, *a):  # the default access log would repeat every line
            pass

        def reply(self):
            self.send_response(200)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def say(self, text):
            out.write(text + "\n")
            out.flush()

        def do_GET(self):
            target = self.path
            sign = self.headers.get("sign", "")
            if target.startswith(INSTALL_PREFIX):
                query = target[len(INSTALL_PREFIX):]
                ok = sign == md5((query + args.key).encode("utf-8"))
                self.say(f"GET install {'sign ok' if ok else 'SIGN BAD'} {query}")
            else:
                self.say(f"GET {target} unexpected")
            self.reply()

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            sign = self.headers.get("sign", "")
            kind = self.headers.get("Content-Type", "")
            if self.path == LOG_PATH:
                ok = sign == md5(body + args.log_key.encode("utf-8"))
                try:
                    report = json.loads(body.decode("utf-8"))
                    what = f"{report.get('v2')!r} ({'exception' if report.get('v1') == '4' else 'assertion'})"
                except ValueError:
                    what = "a body that is no JSON"
                self.say(f"POST report {'sign ok' if ok else 'SIGN BAD'} {what}")
            elif self.path == TRACK_PREFIX + args.app_id:
                ok = sign == md5(body + args.key.encode("utf-8"))
                try:
                    envelope = json.loads(body.decode("utf-8"))
                    events = envelope.get("$events", [])
                except ValueError:
                    envelope, events = None, []
                note = "" if kind == "application/json" else f" (Content-Type {kind!r})"
                self.say(f"POST track {'sign ok' if ok else 'SIGN BAD'} {len(events)} event(s){note}")
                if envelope is None:
                    self.say("  the body is no JSON")
                for event in events:
                    self.say(describe_event(event))
            else:
                self.say(f"POST {self.path} unexpected")
            self.reply()

    return Handler


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--key", default="5e2b9c07d41fa683", help="the build's tracking signing key")
    parser.add_argument("--app-id", default="1199", help="the build's tracking application id")
    parser.add_argument("--log-key", default="com.zumbo.jadelark", help="what exception reports are signed with")
    args = parser.parse_args(argv)
    server = ThreadingHTTPServer((args.host, args.port), make_handler(args, sys.stdout))
    print(f"collector listening on http://{args.host}:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
