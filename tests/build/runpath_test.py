#!/usr/bin/env python3
"""The program folder can be copied or moved: no binary in it (the program, data/app.so, the libraries
beside them, the stand-in) looks for libraries through an absolute run path, which would still lead
to the build folder's copies.

    runpath_test.py BIN_FOLDER
"""

import os
import re
import subprocess
import sys

ENTRY = re.compile(r"\((RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]")


def binaries(folder):
    for root, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if name.endswith(".so") or (os.access(path, os.X_OK) and not name.endswith((".sh", ".py"))):
                with open(path, "rb") as f:
                    if f.read(4) == b"\x7fELF":
                        yield path


def main():
    folder = sys.argv[1]
    found = list(binaries(folder))
    if not any(path.endswith(os.sep + "velmora_restaurant") for path in found):
        print(f"no program in {folder}")
        return 1
    failures = []
    for path in found:
        out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True).stdout
        for kind, value in ENTRY.findall(out):
            for entry in value.split(":"):
                if entry and not entry.startswith("$ORIGIN"):
                    failures.append(f"{os.path.relpath(path, folder)}: {kind} entry {entry} is not relative to $ORIGIN")
    for failure in failures:
        print(failure)
    print(f"{len(found)} binaries checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
