#!/usr/bin/env python3
"""Two kavelo-banner programs side by side, each as a whole cold process.

    bench/cold_start.py OLD NEW [RUNS]

Each invocation runs RUNS times (30 unless given) for each program, the two in
turn, so that a busy moment of the machine falls on both alike; printed is the
median wall time of each and how much longer NEW takes than OLD. Output goes to
/dev/null, as in a pipe to a file.
"""

import os
import statistics
import subprocess
import sys
import time

INVOCATIONS = [
    ("-s 100, 41 characters", ["-s", "100", "The quick brown fox jumps over a lazy dog"]),
    ("--version", ["--version"]),
]


def wall_ms(program, arguments):
    """One run's wall time; exits the script when the run fails."""
    start = time.perf_counter()
    finished = subprocess.run([program] + arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, check=False)
    elapsed = (time.perf_counter() - start) * 1000
    if finished.returncode != 0:
        sys.exit(f"cold_start.py: {program} {' '.join(arguments)} ended with status {finished.returncode}")
    return elapsed


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    old, new = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) == 4 else 30
    for program in (old, new):
        if not os.access(program, os.X_OK):
            sys.exit(f"cold_start.py: {program} is not a program that can be run")
    print(f"kavelo-banner cold, median wall ms of {runs} runs each, in turn")
    print(f"  old: {old}\n  new: {new}")
    print(f"  {'':24} {'old':>8} {'new':>8} {'new/old':>8}")
    for label, arguments in INVOCATIONS:
        times = {old: [], new: []}
        for _ in range(runs):
            for program in (old, new):
                times[program].append(wall_ms(program, arguments))
        before = statistics.median(times[old])
        after = statistics.median(times[new])
        print(f"  {label:24} {before:8.1f} {after:8.1f} {after / before:7.3f}x")


if __name__ == "__main__":
    main()
