#!/usr/bin/env python3
"""A headless session of the game pointed at the collector: every event the session caused arrives
with a valid signature. Usage: test_collector.py STORYKNOTS_EXECUTABLE"""
import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))


def main():
    game = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        collector = subprocess.Popen([sys.executable, os.path.join(here, "collector.py"), "--port", "0"],
                                     stdout=subprocess.PIPE, text=True)
        try:
            first = collector.stdout.readline().strip()
            url = first.rsplit(" ", 1)[-1]
            assert url.startswith("http://127.0.0.1:"), first
            run = subprocess.run([game, "--headless", "--frames", "600", "--data-dir", data, "--tracking-url", url],
                                 capture_output=True, text=True, timeout=300)
            assert run.returncode == 0, run.stdout + run.stderr
            time.sleep(0.5)
        finally:
            collector.terminate()
            out, _ = collector.communicate(timeout=30)
    lines = out.splitlines()
    requests = [l for l in lines if l.startswith(("GET", "POST"))]
    # Requests sent at once travel side by side: the sequence numbers give the order the events were made in.
    made = [l.split() for l in lines if l.startswith("  event ")]
    events = [e[1] for e in sorted(made, key=lambda e: int(e[2].split("=")[1]))]
    problems = [l for l in requests if "sign ok" not in l]
    assert requests, "nothing arrived"
    assert not problems, "\n".join(problems)
    # A first run: the install (event and announcement), the login, the first level started.
    assert events[:2] == ["$install", "$login"], events
    assert "levelStart" in events, events
    assert sum(1 for l in requests if l.startswith("GET install")) == 1, requests
    print(f"collector: {len(requests)} requests, {len(events)} events, every signature valid")


if __name__ == "__main__":
    main()
