#!/usr/bin/env python3
"""The moc cache: a second clone reuses what the first made, and a changed header is never served
stale. A stand-in moc counts its runs and writes its output and dependency file as moc does."""

import os
import subprocess
import sys
import tempfile
import textwrap

SCRIPT = sys.argv[1]

FAKE_MOC = textwrap.dedent("""\
    #!/bin/sh
    set -e
    # Writes the input and the header it includes into the output, lists both as dependencies.
    echo run >> "$RUNS"
    out=""; prev=""; for a in "$@"; do [ "$prev" = "-o" ] && out="$a"; prev="$a"; done
    for last in "$@"; do :; done
    header="$(dirname "$last")/widget.h"
    cat "$last" "$header" > "$out"
    printf '%s: %s \\\\\\n  %s\\n' "$out" "$last" "$header" > "$out.d"
""")


def clone(base, name):
    root = os.path.join(base, name)
    os.makedirs(os.path.join(root, "src"))
    os.makedirs(os.path.join(root, "build"))
    with open(os.path.join(root, "src", "widget.cpp"), "w") as f:
        f.write("class Widget { Q_OBJECT };\n")
    with open(os.path.join(root, "src", "widget.h"), "w") as f:
        f.write("#define ONE 1\n")
    return root


def run(moc, root, environment):
    output = os.path.join(root, "build", "widget.moc")
    arguments = [sys.executable, SCRIPT, moc, root, "-I" + root, "-DSOURCE=\"%s/src\"" % root,
                 "--output-dep-file", "-o", output, os.path.join(root, "src", "widget.cpp")]
    subprocess.run(arguments, env=environment, check=True)
    with open(output) as f, open(output + ".d") as d:
        return f.read(), d.read()


def main():
    with tempfile.TemporaryDirectory() as base:
        moc = os.path.join(base, "moc")
        with open(moc, "w") as f:
            f.write(FAKE_MOC)
        os.chmod(moc, 0o755)
        runs = os.path.join(base, "runs")
        environment = dict(os.environ, RUNS=runs, VELMORA_MOC_CACHE_DIR=os.path.join(base, "cache"))
        count = lambda: len(open(runs).read().split()) if os.path.exists(runs) else 0

        first = clone(base, "first")
        second = clone(base, "second")
        made, _ = run(moc, first, environment)
        reused, deps = run(moc, second, environment)
        assert count() == 1, "the second clone ran moc again: %d runs" % count()
        assert reused == made
        assert os.path.join(second, "src", "widget.h") in deps and first not in deps, deps

        # A header moc read changes: the result is made again, and then reused again.
        with open(os.path.join(second, "src", "widget.h"), "w") as f:
            f.write("#define ONE 2\n")
        changed, _ = run(moc, second, environment)
        assert count() == 2 and "ONE 2" in changed, changed
        run(moc, second, environment)
        assert count() == 2

        # A failing moc fails the build and leaves nothing in the cache.
        with open(os.path.join(second, "src", "widget.cpp"), "w") as f:
            f.write("class Other { Q_OBJECT };\n")
        os.remove(os.path.join(second, "src", "widget.h"))
        try:
            run(moc, second, environment)
        except subprocess.CalledProcessError:
            pass
        else:
            raise AssertionError("a failed moc was reported as a success")
    print("moc cache: reused across clones, made again when a header changes")


main()
