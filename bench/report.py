# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
"""Turns the raw figures that bench/run collected into a table of ratios and targets."""
import json
import os
import statistics
import sys
from pathlib import Path

work = Path(sys.argv[1])
cores = sys.argv[2]


def load(name):
    return json.loads((work / name).read_text())


def median_ms(name):
    for b in inprocess:
        if b["name"] == f"{name}_median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale, b
    raise KeyError(name)


rows = []


def row(figure, value, reference, ratio, target=None, limit=None, met=None):
    if met is None:
        met = "-" if limit is None else ratio <= limit
    met = met if isinstance(met, str) else ("yes" if met else "NO")
    shown = ratio if isinstance(ratio, str) else f"{ratio:.2f}"
    rows.append((figure, value, reference, shown, target or "-", met))


# Warm, in-process figures.
inprocess = load("inprocess.json")["benchmarks"]
load_1m, _ = median_ms("loadFortunes/1000000/real_time")
load_32k, _ = median_ms("loadFortunes/32767/real_time")
raw_ms, raw = median_ms("rawRead/1000000/real_time")
read_ms, read = median_ms("readFortuneFile/1000000/real_time")
row("Warm: loadFortunes, 1,000,000 lines", f"{load_1m:.1f} ms", f"raw read of the file: {raw_ms:.1f} ms",
    load_1m / raw_ms)
row("Warm: loadFortunes, 32,767 lines", f"{load_32k:.2f} ms", f"raw read (1M): {raw_ms:.1f} ms",
    load_32k / raw_ms)
row("Warm: reader, 1,000,000 lines", f"{read['bytes_per_second'] / 1e6:.0f} MB/s",
    f"raw read: {raw['bytes_per_second'] / 1e6:.0f} MB/s", read["bytes_per_second"] / raw["bytes_per_second"])
draw_small, _ = median_ms("drawFortune/1000")
for pool in (32767, 1000000):
    draw, _ = median_ms(f"drawFortune/{pool}")
    row(f"Warm: drawFortune, pool of {pool:,}", f"{draw * 1e3:.1f} us", f"pool of 1,000: {draw_small * 1e3:.1f} us",
        draw / draw_small, "<= 5" if pool == 1000000 else None, 5 if pool == 1000000 else None)
press_short, _ = median_ms("pressToPaint/-1")
for arg, what in ((-2, "one word"), (-3, "words")):
    press, _ = median_ms(f"pressToPaint/{arg}")
    row(f"Warm: press to paint, one saying of 10 MB ({what})", f"{press:.1f} ms",
        f"40-character saying: {press_short:.2f} ms", press / press_short, "<= 100 ms itself",
        met=press <= 100)
for lines, what in ((1000000, "1,000,000 lines"), (8500000, "8,500,000 lines (500 MB)")):
    stall, _ = median_ms(f"refillStall/{lines}/0/iterations:5/manual_time")
    before, _ = median_ms(f"refillStall/{lines}/1/iterations:5/manual_time")
    row(f"Warm: longest stall of the event loop over a refill, {what}", f"{stall:.2f} ms",
        f"read on the window's thread: {before:.1f} ms", stall / before, "<= 16 ms itself", met=stall <= 16)

# Cold starts: ratios are taken within each round, and their median is reported.
groups = {name: load(f"coldstart-{name}.json") for name in ("startup", "million", "long", "gigabyte", "shapes")}
group_of = {"bare": "startup", "0": "startup", "32767": "startup", "1000000": "million", "shuf": "million",
            "short": "long", "word": "long", "words": "long", "17000000": "gigabyte", "1252": "shapes",
            "utf16": "shapes", "empty": "shapes"}


def per_round(name, key, group=None):
    return [r[key] for r in groups[group or group_of[name]][name]]


def median_ratio(name, reference, key):
    return statistics.median(a / b for a, b in zip(per_round(name, key), per_round(reference, key)))


def med(name, key, group=None):
    return statistics.median(per_round(name, key, group))


for key, label in (("mapped_ms", "window mapped"), ("painted_ms", "first paint")):
    bare = med("bare", key)
    for name, what, limit in (("0", "0 lines", None), ("32767", "32,767 lines", 1.05 if key == "mapped_ms" else 1.10)):
        ratio = median_ratio(name, "bare", key)
        row(f"Cold: {label}, {what}", f"{med(name, key):.1f} ms", f"bare window: {bare:.1f} ms", ratio,
            f"<= {limit:.2f}" if limit else None, limit)

hyperfine = load("hyperfine.json")["results"]
bare_exit = statistics.median(hyperfine[0]["times"]) * 1e3
for result, what in zip(hyperfine[1:], ("0 lines", "32,767 lines")):
    exit_ms = statistics.median(result["times"]) * 1e3
    row(f"Cold (hyperfine): start to exit after first paint, {what}", f"{exit_ms:.1f} ms",
        f"bare window: {bare_exit:.1f} ms", exit_ms / bare_exit)

extra = statistics.median(
    (m - z) / s for m, z, s in zip(per_round("1000000", "painted_ms"), per_round("0", "painted_ms", "million"),
                                   per_round("shuf", "exit_ms")))
row("Cold: extra start-up of 1,000,000 lines (first paint, less 0 lines)",
    f"{med('1000000', 'painted_ms') - med('0', 'painted_ms', 'million'):.1f} ms",
    f"shuf -n 1 on the file: {med('shuf', 'exit_ms'):.1f} ms", extra, "<= 0.15", 0.15)
# A saying of 10 MB may cost its reading and a fifth more than a short one: the time to
# read it comes from the raw read's rate in this run.
size_words = os.path.getsize(work / "start-words" / "fortunes.ini")
read_10m_ms = size_words / raw["bytes_per_second"] * 1e3
allowed = 1.2 * (med("short", "painted_ms") + read_10m_ms)
for name, what in (("word", "one word"), ("words", "words")):
    ratio = median_ratio(name, "short", "painted_ms")
    painted = med(name, "painted_ms")
    row(f"Cold: first paint, one saying of 10 MB ({what})", f"{painted:.1f} ms",
        f"40-character saying: {med('short', 'painted_ms'):.1f} ms; reading 10 MB: {read_10m_ms:.1f} ms", ratio,
        f"<= 1.2 x (both): {allowed:.1f} ms", met=painted <= allowed)

size_1m = os.path.getsize(work / "start-1000000" / "fortunes.ini")
peak_1m = med("1000000", "maxrss_kib") * 1024
row("Cold: peak RSS, 1,000,000 lines", f"{peak_1m / 1e6:.1f} MB", f"the file: {size_1m / 1e6:.1f} MB",
    peak_1m / size_1m, "<= 1.80", 1.80)
size_gb = os.path.getsize(work / "start-17000000" / "fortunes.ini")
peak_gb = med("17000000", "maxrss_kib") * 1024
bare_gb = med("bare", "maxrss_kib", "gigabyte") * 1024
row("Cold: peak RSS, 17,000,000 lines (a gigabyte)", f"{peak_gb / 2**20:.0f} MiB",
    f"the file and the bare window: {size_gb / 2**20:.0f} + {bare_gb / 2**20:.1f} MiB", peak_gb / (size_gb + bare_gb),
    "<= 1.33", 4 / 3)
# Whatever the encoding, a load takes about the file; a file of line ends alone, the file and
# four bytes a line.
bare_shapes = med("bare", "maxrss_kib", "shapes") * 1024
for name, what, per_line in (("1252", "a Windows-1252 line, then 4,000,000 lines", 0),
                             ("utf16", "2,000,000 lines in UTF-16", 0), ("empty", "128 Mi empty lines", 4)):
    size = os.path.getsize(work / f"start-{name}" / "fortunes.ini")
    lines = size if name == "empty" else 0
    peak = med(name, "maxrss_kib") * 1024
    allowed = size + per_line * lines + bare_shapes
    reference = f"the file and the bare window: {size / 2**20:.0f} + {bare_shapes / 2**20:.1f} MiB"
    if per_line:
        reference = (f"the file, {per_line} bytes a line and the bare window: {size / 2**20:.0f} + "
                     f"{per_line * lines / 2**20:.0f} + {bare_shapes / 2**20:.1f} MiB")
    row(f"Cold: peak RSS, {what}", f"{peak / 2**20:.0f} MiB", reference, peak / allowed, "<= 1.33", 4 / 3)
for name, what in (("word", "one word"), ("words", "words")):
    extra_mb = (med(name, "maxrss_kib") - med("short", "maxrss_kib")) * 1024
    row(f"Cold: peak RSS, one saying of 10 MB ({what})", f"{med(name, 'maxrss_kib') / 1024:.1f} MiB",
        f"40-character saying: {med('short', 'maxrss_kib') / 1024:.1f} MiB",
        extra_mb / size_words, "extra <= 3 x the file", 3)
for name, what in (("bare", "bare window"), ("0", "0 lines"), ("32767", "32,767 lines"),
                   ("1000000", "1,000,000 lines"), ("word", "one saying of 10 MB")):
    faults = med(name, "minflt")
    row(f"Cold: minor page faults, {what}", f"{faults:.0f}", f"bare window: {med('bare', 'minflt'):.0f}",
        faults / med("bare", "minflt"))

idle = load("idle.json")
seconds, tick = idle["seconds"], 1 / idle["ticks_per_second"]
program_cpu = idle["program_ticks"] * tick / seconds * 100
bare_cpu = idle["bare_ticks"] * tick / seconds * 100
rows.append(("Idle CPU over 60 s, clock ticking", f"{program_cpu:.3f} % of a core",
             f"bare window: {bare_cpu:.3f} %", "-", "<= 0.5 %", "yes" if program_cpu <= 0.5 else "NO"))
extra_mb = (idle["program_peak_kib"] - idle["bare_peak_kib"]) / 1024
rows.append(("Peak RSS over 60 s, 32,767 lines", f"{idle['program_peak_kib'] / 1024:.1f} MiB",
             f"bare window: {idle['bare_peak_kib'] / 1024:.1f} MiB", f"+{extra_mb:.1f} MiB",
             "<= +10 MiB", "yes" if extra_mb <= 10 else "NO"))

print(f"Measured on {cores} cores.\n")
print("| Figure | Value | Reference | Ratio | Target | Met |")
print("|---|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
