#!/usr/bin/env python3
"""The compile-commands check fails for a source of the program that has no command of its own, and
asks none for a file of another system.

    compile_commands_test.py CHECK_SCRIPT
"""

import json
import os
import subprocess
import sys
import tempfile

from script_cases import outcome_failures, report, write_file

SOURCES = ["velmora_x/core/a.cpp", "velmora_x/ui/deep/b.cpp", "engine/e.cpp", "plugins/p.cpp", "runner/main.cpp"]
OTHER_SYSTEM = ["velmora_x/core/a_win.cpp", "runner/windows/host_win.cpp", "tests/x_test.cpp"]

CASES = [
    ("every source named", SOURCES, []),
    ("a library's source left out", [s for s in SOURCES if s != "velmora_x/ui/deep/b.cpp"],
     ["no compile command for velmora_x/ui/deep/b.cpp"]),
    ("the host's source left out", SOURCES[:-1], ["no compile command for runner/main.cpp"]),
]


def main():
    script = sys.argv[1]
    failures = []
    for name, commanded, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for path in SOURCES + OTHER_SYSTEM:
                write_file(root, path, "int f();\n")
            build = os.path.join(root, "build")
            entries = [{"directory": build, "file": os.path.join("..", path), "command": "c++ -c"} for path in commanded]
            write_file(root, "build/compile_commands.json", json.dumps(entries))
            result = subprocess.run([sys.executable, script, root, build], capture_output=True, text=True)
        failures += outcome_failures(name, result, 1 if expected else 0, expected)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
