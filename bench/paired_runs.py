#!/usr/bin/env python3
"""Two commands measured side by side: interleaved runs, one ratio a round.

    paired_runs.py [options] LABEL -- OUT_A CMD_A... --vs OUT_B CMD_B...

Each round runs A and B once each, in turns (A first in odd rounds, B first
in even ones, so neither always finds the caches warm), and takes the ratio
of A to B for that round: on a shared machine the load changes between
rounds more than between the two runs of one round. Prints one row: the
median time of A and of B, the median ratio with its spread (lowest and
highest of the rounds), and the goal.

OUT is the file for the command's standard output (/dev/null to drop it).

  --rounds N        rounds (default 7)
  --cpu             the ratio of CPU time (user + system) as well as of wall time
  --per-byte FA FB  time per byte of FA (A's output) and FB (B's output)
  --per-unit NA NB  time per unit (loan, row) of A's NA units and B's NB
  --goal TEXT       the goal printed beside the ratio
  --invert          the ratio of B to A (a speed-up of A over B)

Each command must succeed; its status and standard error stop the
benchmark otherwise.
"""
import argparse
import os
import statistics
import sys
import time


def run(out, cmd):
    """Wall and CPU seconds of one run of cmd, its standard output to out."""
    start = time.perf_counter()
    pid = os.fork()
    if pid == 0:
        fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.dup2(fd, 1)
        os.execvp(cmd[0], cmd)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"paired_runs: {' '.join(cmd)} exited with {code}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = argparse.ArgumentParser(add_help=True)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--cpu", action="store_true")
    parser.add_argument("--per-byte", nargs=2, metavar=("FA", "FB"))
    parser.add_argument("--per-unit", nargs=2, type=int, metavar=("NA", "NB"))
    parser.add_argument("--goal", default="")
    parser.add_argument("--invert", action="store_true")
    parser.add_argument("label")
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    rest = args.rest[1:] if args.rest and args.rest[0] == "--" else args.rest
    if "--vs" not in rest:
        sys.exit("paired_runs: -- OUT_A CMD_A... --vs OUT_B CMD_B...")
    split = rest.index("--vs")
    out_a, cmd_a = rest[0], rest[1:split]
    out_b, cmd_b = rest[split + 1], rest[split + 2:]

    walls = {"a": [], "b": []}
    cpus = {"a": [], "b": []}
    for round_number in range(args.rounds):
        order = ("a", "b") if round_number % 2 == 0 else ("b", "a")
        for which in order:
            wall, cpu = run(out_a, cmd_a) if which == "a" else run(out_b, cmd_b)
            walls[which].append(wall)
            cpus[which].append(cpu)

    scale_a = scale_b = 1.0
    unit = "s"
    if args.per_byte:
        scale_a = 1e9 / os.path.getsize(args.per_byte[0])
        scale_b = 1e9 / os.path.getsize(args.per_byte[1])
        unit = "ns/B"
    elif args.per_unit:
        scale_a = 1e6 / args.per_unit[0]
        scale_b = 1e6 / args.per_unit[1]
        unit = "us"

    def row(kind, a_values, b_values):
        a = [v * scale_a for v in a_values]
        b = [v * scale_b for v in b_values]
        ratios = [(y / x) if args.invert else (x / y) for x, y in zip(a, b)]
        print(f"{args.label + kind:<64} {statistics.median(a):9.4f} {statistics.median(b):9.4f} {unit:<4}"
              f"  ratio {statistics.median(ratios):6.3f} [{min(ratios):.3f}-{max(ratios):.3f}]"
              f"  goal {args.goal}")

    row(", wall", walls["a"], walls["b"])
    if args.cpu:
        row(", CPU", cpus["a"], cpus["b"])


if __name__ == "__main__":
    main()
