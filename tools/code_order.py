#!/usr/bin/env python3
"""Writes the order in which the linker lays out the application file's code.

A start to the home runs a few thousand of the file's functions, scattered over all of its code; the
kernel reads 64 KB around each page touched, so nearly the whole code ends up resident. Laid side by
side, the functions a start runs fill a few hundred pages and the rest of the file stays on disk.
The release build links data/app.so with this order (cmake/VelmoraCodeLayout.cmake); a function it
names that no longer exists is skipped, one it does not name goes after those it does, so a stale
order costs memory, never a build.

Make it again when the home's resident memory grows (velmora_startup_bench), or after a large change
to what the start runs (a new tab at the home, a library moved in or out of the file), or when the
release build changes how it compiles (the release build of ./dev run compiles each source on its own, and
each file's static initialiser is a function named after its file: a unity build's are named after
its batches, and an order made from one misses the other's):

  cd build/run/benchmarks   # a release build
  VELMORA_BENCH_WRAPPER="valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file=/tmp/cg.%p" \\
      QT_QPA_PLATFORM=offscreen ./velmora_startup_bench 1
  python3 tools/code_order.py /tmp/cg.* > cmake/app_code_order.txt

One run of the benchmark starts the program both signed out and with a stored session: the sign-in
screen's code runs only in the first, the home's only in the second, and the order needs both (the
empty window's profiles hold none of the file's functions).

Reads callgrind's profiles and writes the mangled names of the functions of data/app.so that ran,
the busiest first (they then share pages too), one a line.

  python3 tools/code_order.py --check cmake/app_code_order.txt build/test/bin/data/app.so

tells the names of the order that the built file no longer defines, and fails when they are more
than GONE_SHARE of the order: it has drifted, make it again. Any build's file serves: an unoptimised
one holds every function a release one does (and more), under the same names.
"""
import re
import subprocess
import sys
from collections import defaultdict

# The last time the order was made again, 68 of its 2516 names (2.7%) were gone and 105 functions
# the start runs had come in, scattered over the file: the home with 100 orders held 55.5 MB against
# 54.0 MB with the new order. Gone names stand for such churn; past this share it costs that much.
GONE_SHARE = 0.025

# What follows a function's own name: callgrind's mark of a recursive call's cost ("'2"), and the
# copies the optimiser makes of a function (its cold part, a copy with constant or scalarised
# arguments, a part split off), which follow the function wherever it goes.
RECURSION = re.compile(r"'\d+$")
CLONE = re.compile(r"(\.(cold|isra|constprop|part|lto_priv)(\.\d+)?)+$")
# A file's static initialiser is named after the file compiled, which a unity build names otherwise:
# the same code under another name in each kind of build, never a sign of drift.
FILE_NAMED = "_GLOBAL__sub_I_"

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


def own_name(name):
    return CLONE.sub("", RECURSION.sub("", name))


def check(order_path, library):
    """Tells the order's names that `library` does not define; 1 when they are above the share."""
    symbols = subprocess.run(["nm", "--defined-only", "--no-demangle", library], capture_output=True, text=True)
    if symbols.returncode != 0:
        sys.exit("nm could not read %s: %s" % (library, symbols.stderr.strip()))
    defined = {own_name(line.split()[-1]) for line in symbols.stdout.splitlines() if len(line.split()) >= 3}
    with open(order_path, encoding="utf-8") as f:
        names = {own_name(line.strip()) for line in f if line.strip()}
    names = {name for name in names if not name.startswith(FILE_NAMED)}
    gone = sorted(names - defined)
    for name in gone:
        print("gone: %s" % name)
    share = len(gone) / len(names) if names else 0
    drifted = share > GONE_SHARE
    print("%d of the order's %d functions are gone from %s (%.1f%%, at most %.1f%% allowed)%s" % (
        len(gone), len(names), library, 100 * share, 100 * GONE_SHARE,
        ": the order has drifted, make it again" if drifted else ""))
    return 1 if drifted or not names else 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--check":
        return check(sys.argv[2], sys.argv[3])
    if len(sys.argv) < 2 or sys.argv[1].startswith("--"):
        sys.exit(__doc__)
    cost = defaultdict(int)
    for path in sys.argv[1:]:
        functions(path, cost)
    if not cost:
        sys.exit("no function of %s in these profiles" % APPLICATION)
    for name in sorted(cost, key=lambda n: (-cost[n], n)):
        print(name)


if __name__ == "__main__":
    sys.exit(main())
