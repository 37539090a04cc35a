# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
"""Starts each program as a new process, round after round, the programs interleaved within
each round and each round starting from the next one, and writes what every start cost: its time to exit, to its window's first
expose and to that expose's paint (for programs that print them), its minor page faults
and its peak resident memory.

usage: coldstart.py ROUNDS OUT.json NAME=COMMAND ...
"""
import json
import os
import shlex
import sys
import time

rounds = int(sys.argv[1])
out = sys.argv[2]
programs = [arg.split("=", 1) for arg in sys.argv[3:]]


def start_once(argv):
    read_end, write_end = os.pipe()
    began = time.monotonic_ns()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, write_end, 1),
        (os.POSIX_SPAWN_CLOSE, read_end),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0),
    ])
    os.close(write_end)
    output = b""
    while chunk := os.read(read_end, 65536):
        output += chunk
    os.close(read_end)
    _, status, usage = os.wait4(pid, 0)
    ended = time.monotonic_ns()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv} failed with status {status}")
    result = {"exit_ms": (ended - began) / 1e6, "minflt": usage.ru_minflt,
              "maxrss_kib": usage.ru_maxrss}
    for line in output.decode(errors="replace").splitlines():
        words = line.split()
        if len(words) == 2 and words[0] in ("mapped", "painted") and words[1].isdigit():
            result[f"{words[0]}_ms"] = (int(words[1]) - began) / 1e6
    return result


results = {name: [] for name, _ in programs}
for _ in range(2):  # warm the page cache and the dynamic loader's files
    for name, command in programs:
        start_once(shlex.split(command))
# Each round starts from the next program, so that every program follows every other as
# often: a start right after a heavy one runs in other conditions than one after a light one.
for round_number in range(rounds):
    first = round_number % len(programs)
    for name, command in programs[first:] + programs[:first]:
        results[name].append(start_once(shlex.split(command)))
with open(out, "w") as f:
    json.dump(results, f)
