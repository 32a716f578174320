#!/usr/bin/env python3
"""The code order's check: names the order holds that the built file no longer defines fail it above
the allowed share, and a recursion mark, a clone's suffix or a file's static initialiser is no gone
name.

    code_order_test.py CODE_ORDER_SCRIPT CXX_COMPILER
"""

import os
import subprocess
import sys
import tempfile

from script_cases import outcome_failures, report

KEPT = ["kept_%d" % i for i in range(60)]


def run(script, library, lines):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as order:
        order.write("".join(line + "\n" for line in lines))
    try:
        return subprocess.run([sys.executable, script, "--check", order.name, library], capture_output=True, text=True)
    finally:
        os.unlink(order.name)


def main():
    script, compiler = sys.argv[1], sys.argv[2]
    # (name, the order's lines besides KEPT, expected exit code, messages)
    cases = [
        ("nothing gone", ["kept_1'2", "kept_2.isra.0", "kept_3.cold", "kept_4.constprop.0.isra.0", "kept_5.part.0",
                          "_GLOBAL__sub_I_batch_0.cpp"], 0, ["0 of the order's 60 functions are gone"]),
        ("one gone, below the share", ["renamed_1"], 0, ["gone: renamed_1", "1 of the order's 61 functions"]),
        ("gone above the share", ["renamed_1", "renamed_2'2"], 1,
         ["gone: renamed_1", "gone: renamed_2", "the order has drifted"]),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "app.cpp")
        with open(source, "w") as f:
            f.write("".join('extern "C" int %s() { return %d; }\n' % (name, i) for i, name in enumerate(KEPT)))
        library = os.path.join(folder, "app.so")
        subprocess.run([compiler, "-shared", "-fPIC", "-o", library, source], check=True)
        for name, lines, code, messages in cases:
            failures += outcome_failures(name, run(script, library, KEPT + lines), code, messages)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
