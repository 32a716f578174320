"""Runs a checking script over small trees, one per case, and tells the cases whose outcome is not the expected
one: the script fails with every expected message, or passes when none is expected."""

import os
import subprocess
import sys
import tempfile


def run(script, cases, write):
    """`cases` holds (name, tree, expected messages); `write(root, tree)` lays a tree out under root."""
    failures = []
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            write(root, files)
            result = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        failures += outcome_failures(name, result, 1 if expected else 0, expected)
    return report(failures)


def outcome_failures(name, result, code, messages):
    """What differs between a script's run `result` and the expected exit `code` and output `messages`."""
    failures = []
    if result.returncode != code:
        failures.append("%s: exit code %d\n%s%s" % (name, result.returncode, result.stdout, result.stderr))
    for message in messages:
        if message not in result.stdout:
            failures.append("%s: no \"%s\" in\n%s" % (name, message, result.stdout))
    return failures


def report(failures):
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def write_file(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
        f.write(text)


def write_files(root, files):
    """Lays out `files` ({path: text}) under root."""
    for path, text in files.items():
        write_file(root, path, text)
