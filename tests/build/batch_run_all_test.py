#!/usr/bin/env python3
"""A folder's test program run without a test's name runs every test, each in a process of its own,
names each, and ends with which failed and a failing exit code.

    batch_run_all_test.py TEST_PROGRAM   (the sample program of tests/build: one test passes, one fails)
"""

import re
import subprocess
import sys


def main():
    program = subprocess.Popen([sys.argv[1]], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output, _ = program.communicate(timeout=120)
    failures = []
    if program.returncode != 1:
        failures.append("exit code %d, not 1" % program.returncode)
    for line in ("=== batch_sample_passes", "=== batch_sample_fails", "=== batch_sample_fails failed: exit code 1",
                 "=== 1 of 2 tests failed: batch_sample_fails"):
        if line not in output.splitlines():
            failures.append("no line \"%s\"" % line)
    processes = re.findall(r"process (\d+)", output)
    if len(set(processes)) != 2 or str(program.pid) in processes:
        failures.append("the two tests did not run in two processes of their own: %s" % processes)
    for failure in failures:
        print(failure)
    if failures:
        print(output)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
