#!/usr/bin/env python3
"""Every source of the program built on this system has a compile command of its own in the build's
compile_commands.json, which an editor's language server and clang-tidy read: the libraries' folders
(velmora_*/, every file below them), and the engine's, the plug-ins' and the host's own files.
Windows-only files (*_win.cpp, runner/windows/) are left out elsewhere, and *_unix.cpp on Windows.

    compile_commands_check.py SOURCE_ROOT BUILD_FOLDER

A unity build (VELMORA_UNITY_BUILD, the test build of ./dev test) names only its batch files: the check
then configures a build of its own beside it without one (no compiling; the folder is kept, so the
next run configures again in a few seconds) and reads that one's commands.
"""

import glob
import json
import os
import re
import subprocess
import sys

# The folders whose sources the build picks, as the CMake lists glob them.
PATTERNS = ("velmora_*/**/*.cpp", "engine/*.cpp", "plugins/*.cpp", "runner/*.cpp")


def product_sources(root):
    other_system = "_unix.cpp" if sys.platform == "win32" else "_win.cpp"
    found = set()
    for pattern in PATTERNS:
        for path in glob.glob(os.path.join(root, pattern), recursive=True):
            if not path.endswith(other_system):
                found.add(os.path.normpath(path))
    return found


def commanded_sources(commands_file):
    with open(commands_file, encoding="utf-8") as f:
        entries = json.load(f)
    return {os.path.normpath(os.path.join(entry["directory"], entry["file"])) for entry in entries}


def cache_value(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                match = re.match(r"%s:\w+=(.*)$" % re.escape(name), line.rstrip("\n"))
                if match:
                    return match.group(1)
    except OSError:
        pass
    return ""


def without_unity(root, build):
    """The compile commands of `build`, or of a build configured like it without batches."""
    if cache_value(build, "VELMORA_UNITY_BUILD").upper() not in ("ON", "TRUE", "1", "YES"):
        return os.path.join(build, "compile_commands.json")
    scratch = os.path.join(build, "compile_commands_check")
    command = ["cmake", "-S", root, "-B", scratch, "-DVELMORA_UNITY_BUILD=OFF", "-DVELMORA_TESTS=OFF"]
    generator, compiler = cache_value(build, "CMAKE_GENERATOR"), cache_value(build, "CMAKE_CXX_COMPILER")
    if generator:
        command += ["-G", generator]
    if compiler:
        command.append("-DCMAKE_CXX_COMPILER=" + compiler)
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout + result.stderr)
        sys.exit("configuring %s without the unity build failed" % scratch)
    return os.path.join(scratch, "compile_commands.json")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    commands = without_unity(root, build)
    if not os.path.exists(commands):
        print("no %s" % commands)
        return 1
    expected = product_sources(root)
    missing = sorted(expected - commanded_sources(commands))
    for path in missing:
        print("no compile command for %s" % os.path.relpath(path, root))
    print("%d of %d sources have a compile command of their own (%s)" % (
        len(expected) - len(missing), len(expected), os.path.relpath(commands, build)))
    return 1 if missing or not expected else 0


if __name__ == "__main__":
    sys.exit(main())
