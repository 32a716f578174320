#!/usr/bin/env python3
"""Checks that a shared library exports exactly the functions its .def list names.

The Windows host links against import libraries made from the .def lists, the Linux host against the
shared libraries themselves: if the two lists drift apart, one of the hosts calls an entry point the
other system's library does not have.

    exports_match_def.py LIBRARY.so LIST.def
"""
import subprocess
import sys

# What the toolchain itself puts into every shared object.
TOOLCHAIN = {"_init", "_fini"}


def exported(library):
    out = subprocess.run(["nm", "-D", "--defined-only", library], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TW" and parts[2] not in TOOLCHAIN:
            names.add(parts[2])
    return names


def listed(def_file):
    names = set()
    in_exports = False
    with open(def_file, encoding="utf-8") as f:
        for line in f:
            word = line.split(";")[0].strip()
            if not word:
                continue
            if word.upper() == "EXPORTS":
                in_exports = True
            elif in_exports:
                names.add(word.split()[0])
    return names


def main():
    library, def_file = sys.argv[1], sys.argv[2]
    have, want = exported(library), listed(def_file)
    if not want:
        print(f"{def_file} lists no exports")
        return 1
    for name in sorted(want - have):
        print(f"{def_file} lists {name}, which {library} does not export")
    for name in sorted(have - want):
        print(f"{library} exports {name}, which {def_file} does not list")
    return 0 if have == want else 1


if __name__ == "__main__":
    sys.exit(main())
