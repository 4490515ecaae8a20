"""Times how long an X window goes without repainting while something keeps asking it to.

    repaint_probe.py WINDOW_ID STOP_FILE [--every MS] [--limit S]

Every --every milliseconds (default 20) it clears the window's whole area
with exposures (XClearArea): the window's background is None, so nothing is
drawn by the server, and the window gets an Expose event that only its
program can answer, by drawing (a toolkit flushes its backing store). What
the program draws reaches the window as DAMAGE events. Once STOP_FILE exists
(or --limit seconds have passed) it prints, on one line:

    requests=N repaints=N longest_gap=S longest_wait=S

longest_gap: the longest time between two repaints (or between the first
request and the first repaint, or the last repaint and the end) while
requests came every --every ms; longest_wait: the longest time one request
waited for the next repaint. A program that answers at once shows about
--every ms as its longest gap.

Needs python3-xlib (Debian) and a server with the DAMAGE extension (Xvfb has it).
"""
import os
import select
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def main():
    args = sys.argv[1:]
    every, limit = 0.020, 600.0
    for flag in ("--every", "--limit"):
        if flag in args:
            i = args.index(flag)
            value = float(args[i + 1])
            del args[i:i + 2]
            if flag == "--every":
                every = value / 1000.0
            else:
                limit = value
    window_id, stop_file = int(args[0], 0), args[1]

    d = display.Display()
    if not d.has_extension("DAMAGE"):
        sys.exit("repaint_probe: the X server has no DAMAGE extension")
    d.damage_query_version()
    window = d.create_resource_object("window", window_id)
    damage_event = d.extension_event.DamageNotify
    window.damage_create(damage.DamageReportRawRectangles)
    d.sync()

    requests, repaints = 0, 0
    begun = time.monotonic()
    last_repaint = None
    longest_gap, longest_wait = 0.0, 0.0
    waiting_since = None  # the oldest request not yet answered
    next_request = begun
    while True:
        now = time.monotonic()
        if os.path.exists(stop_file) or now - begun > limit:
            break
        if now >= next_request:
            window.clear_area(0, 0, 0, 0, exposures=True)
            d.flush()
            requests += 1
            if waiting_since is None:
                waiting_since = now
            next_request = now + every
        readable, _, _ = select.select([d.fileno()], [], [], max(0.0, next_request - time.monotonic()))
        if not readable and not d.pending_events():
            continue
        while d.pending_events():
            event = d.next_event()
            if event.type != damage_event:
                continue
            t = time.monotonic()
            repaints += 1
            longest_gap = max(longest_gap, t - (last_repaint if last_repaint is not None else begun))
            if waiting_since is not None:
                longest_wait = max(longest_wait, t - waiting_since)
                waiting_since = None
            last_repaint = t
    end = time.monotonic()
    longest_gap = max(longest_gap, end - (last_repaint if last_repaint is not None else begun))
    if waiting_since is not None:
        longest_wait = max(longest_wait, end - waiting_since)
    print("requests=%d repaints=%d longest_gap=%.3f longest_wait=%.3f" % (requests, repaints, longest_gap,
                                                                            longest_wait))


main()
