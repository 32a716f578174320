#!/usr/bin/env python3
"""Writes the order in which the linker lays out the application file's code.

A start to the home runs a few thousand of the file's functions, scattered over all of its code; the
kernel reads 64 KB around each page touched, so nearly the whole code ends up resident. Laid side by
side, the functions a start runs fill a few hundred pages and the rest of the file stays on disk.
The release build links data/app.so with this order (cmake/VelmoraCodeLayout.cmake); a function it
names that no longer exists is skipped, one it does not name goes after those it does, so a stale
order costs memory, never a build.

Make it again when the home's resident memory grows (velmora_startup_bench), or after a large change
to what the start runs (a new tab at the home, a library moved in or out of the file):

  cd build/run/benchmarks   # a release build
  VELMORA_BENCH_WRAPPER="valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file=/tmp/cg.%p" \\
      QT_QPA_PLATFORM=offscreen ./velmora_startup_bench 1
  python3 tools/code_order.py /tmp/cg.* > cmake/app_code_order.txt

One run of the benchmark starts the program both signed out and with a stored session: the sign-in
screen's code runs only in the first, the home's only in the second, and the order needs both (the
empty window's profiles hold none of the file's functions).

Reads callgrind's profiles and writes the mangled names of the functions of data/app.so that ran,
the busiest first (they then share pages too), one a line.
"""
import re
import sys
from collections import defaultdict

APPLICATION = "data/app.so"


def functions(path, cost):
    """Adds the cost of each function of the application file in one profile to `cost`."""
    objects, names = {}, {}
    obj = fn = None
    events_seen = False
    for line in open(path, encoding="utf-8", errors="replace"):
        match = re.match(r"(c?ob|c?fn|fl|fi|fe|cfi|cfl)=(?:\((\d+)\))?\s*(.*)", line)
        if match:
            kind, key, name = match.groups()
            table = objects if kind.endswith("ob") else names if kind.endswith("fn") else None
            if table is not None and key is not None:
                if name:
                    table[key] = name
                name = table.get(key, name)
            if kind == "ob":
                obj = name
            elif kind == "fn":
                fn = name if obj and obj.endswith(APPLICATION) and not name.startswith("0x") else None
                if fn:
                    cost[fn] += 0
            continue
        if line.startswith("calls="):
            events_seen = "call"
            continue
        if events_seen == "call":
            # The cost line after calls= is the callee's inclusive cost, not this function's own.
            events_seen = False
            continue
        if fn and line[:1].isdigit() or (fn and line[:1] in "+-*"):
            fields = line.split()
            if len(fields) > 1:
                cost[fn] += int(fields[1])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cost = defaultdict(int)
    for path in sys.argv[1:]:
        functions(path, cost)
    if not cost:
        sys.exit("no function of %s in these profiles" % APPLICATION)
    for name in sorted(cost, key=lambda n: (-cost[n], n)):
        print(name)


if __name__ == "__main__":
    main()
