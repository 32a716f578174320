#!/usr/bin/env python3
"""Runs Qt's moc on our own headers only where that is enough, and through a cache.

    moc_cache.py REAL_MOC SOURCE_ROOT BUILD_ROOT MOC_ARGUMENTS...

Given every include folder of its target, moc reads some two thousand headers (Qt's and the standard
library's) for every file it is given, nearly all of its time (0.6 s against 0.02 s for a screen's
header). It reads them only for their macros, and moc knows Qt's own (Q_OBJECT, signals, Q_PROPERTY
and the rest), so it is first given only the folders of the source and build roots: over the
program's few hundred files the result is the same, except that a class derived from a Qt widget
does not repeat the extra includes that the widget's header asks for its own meta-object
(Q_MOC_INCLUDE). A file that needs a Qt macro after all (Q_INTERFACES of a Qt interface) makes moc
fail, and it runs again with every folder.

A result is also cached, as ccache does for the compiler's: in a fresh clone moc would otherwise be
much of a build that the compiler cache serves. The result depends only on moc itself, its
arguments, the file and every file moc read, which moc lists in its dependency file: a result is
reused only while all of them are as they were. Paths below SOURCE_ROOT (a clone, its build
folders included) are kept relative to it, so a second clone of the repository reuses the results
of the first. The cache lives in $VELMORA_MOC_CACHE_DIR, or velmora/moc in the user's cache folder.
"""

import hashlib
import json
import os
import re
import sys

ROOT_MARK = "@ROOT@"
KEEP_ENTRIES = 4000


def cache_dir():
    explicit = os.environ.get("VELMORA_MOC_CACHE_DIR")
    if explicit:
        return explicit
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "velmora", "moc")


def file_digest(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


class Paths:
    def __init__(self, root, build_root):
        self.top = os.path.realpath(root).rstrip("/")
        self.root = self.top + "/"
        self.build_root = os.path.realpath(build_root).rstrip("/") + "/"
        # The root itself, or a path below it (an include folder, a definition's quoted path).
        self.pattern = re.compile(re.escape(self.top) + r'(?=/|"|\s|$)')

    def inside(self, path):
        return os.path.realpath(path).startswith(self.root) or path.startswith(self.root)

    def ours(self, folder):
        """A folder of the source or the build root, whose headers may declare our classes."""
        real = os.path.realpath(folder).rstrip("/") + "/"
        return real.startswith(self.root) or real.startswith(self.build_root)

    def normal(self, text):
        return self.pattern.sub(ROOT_MARK, text)

    def real(self, text):
        return text.replace(ROOT_MARK, self.top)

    def stamp(self, path):
        """What a dependency is now: its content below the root (clones differ in times), its
        size and time of change elsewhere (installed headers); None when it is gone."""
        try:
            if self.inside(path):
                return file_digest(path)
            status = os.stat(path)
            return "%d:%d" % (status.st_size, status.st_mtime_ns)
        except OSError:
            return None


def dependencies(dep_text):
    """The files of a make-style dependency file, after its target."""
    body = dep_text.replace("\\\n", " ")
    _, _, files = body.partition(": ")
    return [f.replace("\\ ", " ") for f in files.split()]


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    temporary = "%s.%d.tmp" % (path, os.getpid())
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def trim(folder):
    entries = [os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".json")]
    if len(entries) <= KEEP_ENTRIES:
        return
    entries.sort(key=lambda path: os.stat(path).st_mtime)
    for path in entries[: len(entries) - KEEP_ENTRIES // 2]:
        try:
            os.remove(path)
        except OSError:
            pass


def run_moc(real_moc, args, paths):
    """moc with the include folders of the two roots only, and with all of them if that fails."""
    import subprocess  # only when moc runs: a result served from the cache starts faster without it

    lean = [a for a in args if not (a.startswith("-I") and not paths.ours(a[2:]))]
    if len(lean) < len(args):
        first = subprocess.run([real_moc] + lean, stderr=subprocess.PIPE)
        if first.returncode == 0:
            sys.stderr.buffer.write(first.stderr)
            return 0
    return subprocess.call([real_moc] + args)


def main(argv):
    real_moc, root, build_root, args = argv[1], argv[2], argv[3], argv[4:]
    paths = Paths(root, build_root)
    output = None
    dep_file = False
    hashed = []
    i = 0
    while i < len(args):
        arg = args[i]
        if arg == "-o" and i + 1 < len(args):
            output = args[i + 1]
            i += 2
            continue
        if arg == "--output-dep-file":
            dep_file = True
        elif arg.startswith("@") or arg.startswith("--dep-file"):
            # Argument files and other dependency files: not handled, moc runs as it is.
            return run_moc(real_moc, args, paths)
        hashed.append(paths.normal(arg))
        i += 1
    source = args[-1] if args else None
    if output is None or not dep_file or not source or not os.path.isfile(source):
        return run_moc(real_moc, args, paths)
    dep_path = output + ".d"

    key = hashlib.sha256()
    moc_status = os.stat(real_moc)
    key.update(("%s %d %d\n" % (real_moc, moc_status.st_size, moc_status.st_mtime_ns)).encode())
    # Results of moc given every include folder, as this script once ran it, are not served.
    key.update(b"own folders first\n")
    key.update(json.dumps(hashed).encode())
    key.update(paths.normal(output).encode())
    key.update(file_digest(source).encode())
    folder = cache_dir()
    entry_path = os.path.join(folder, key.hexdigest() + ".json")

    try:
        with open(entry_path, encoding="utf-8") as f:
            entry = json.load(f)
        if all(paths.stamp(paths.real(dep)) == stamp for dep, stamp in entry["stamps"].items()):
            write_atomically(output, entry["output"].encode("utf-8"))
            write_atomically(dep_path, paths.real(entry["deps"]).encode("utf-8"))
            os.utime(entry_path)
            return 0
    except (OSError, ValueError, KeyError):
        pass

    status = run_moc(real_moc, args, paths)
    if status != 0:
        return status
    try:
        with open(output, encoding="utf-8") as f:
            produced = f.read()
        with open(dep_path, encoding="utf-8") as f:
            dep_text = f.read()
        stamps = {}
        for dep in dependencies(dep_text):
            stamp = paths.stamp(dep)
            if stamp is None:
                return 0
            stamps[paths.normal(dep)] = stamp
        if ROOT_MARK in produced or paths.top in produced:
            # A result naming the clone's folder belongs to that clone only.
            return 0
        entry = {"output": produced, "deps": paths.normal(dep_text), "stamps": stamps}
        write_atomically(entry_path, json.dumps(entry).encode("utf-8"))
        trim(folder)
    except (OSError, ValueError):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
