"""Whole processes timed in alternating pairs, so that a machine's drift falls on both sides:
the wall and processor time and the peak memory of each run, and the figures each prints
as name=value."""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def figure(name, text):
    """The number a process printed as name=value."""
    return float(re.search(name + r"=([0-9.]+)", text).group(1))


def run(command):
    """Wall and processor seconds, peak resident kilobytes and the output of one run of command."""
    start = time.perf_counter()
    # Standard error is kept for a failure only: a summary line a run prints is no figure.
    with tempfile.TemporaryFile("w+") as err:
        child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=err, text=True)
        out = child.stdout.read()
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        if status != 0:
            err.seek(0)
            sys.exit("failed: %s\n%s" % (" ".join(command), err.read()))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss, out


def alternate(commands, pairs, printed=()):
    """Runs each of commands (name -> command line) in turn, pairs times, and gives for each
    name the medians of wall, cpu, rss and of every figure named in printed."""
    seen = {name: {key: [] for key in ("wall", "cpu", "rss") + tuple(printed)} for name in commands}
    for _ in range(pairs):
        for name, command in commands.items():
            wall, cpu, rss, out = run(command)
            for key, value in (("wall", wall), ("cpu", cpu), ("rss", rss)):
                seen[name][key].append(value)
            for key in printed:
                seen[name][key].append(figure(key, out))
    return {name: {key: statistics.median(values) for key, values in s.items()} for name, s in seen.items()}
