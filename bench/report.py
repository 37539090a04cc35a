"""Turns the raw figures that bench/run collected into a table of ratios and targets."""
import json
import statistics
import sys
from pathlib import Path

work = Path(sys.argv[1])
cores = sys.argv[2]


def load(name):
    return json.loads((work / name).read_text())


def median_ms(benchmarks, name):
    for b in benchmarks:
        if b["name"] == f"{name}_median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale, b
    raise KeyError(name)


rows = []


def row(figure, value, reference, ratio, target, met):
    rows.append((figure, value, reference, f"{ratio:.2f}", target, "yes" if met else "NO"))


inprocess = load("inprocess.json")["benchmarks"]
shuf_ms = statistics.median(load("shuf.json")["results"][0]["times"]) * 1e3
load_1m, _ = median_ms(inprocess, "loadFortunes/1000000/real_time")
load_32k, _ = median_ms(inprocess, "loadFortunes/32767/real_time")
row("LoadFortunes, 1,000,000 lines", f"{load_1m:.1f} ms", f"shuf -n 1: {shuf_ms:.1f} ms",
    load_1m / shuf_ms, "<= 2", load_1m / shuf_ms <= 2)
row("LoadFortunes, 32,767 lines", f"{load_32k:.2f} ms", f"shuf -n 1 (1M): {shuf_ms:.1f} ms",
    load_32k / shuf_ms, "-", True)
read_ms, read = median_ms(inprocess, "readFortuneFile/1000000/real_time")
row("Reader alone, 1,000,000 lines", f"{read['bytes_per_second'] / 1e6:.0f} MB/s",
    f"{read_ms:.1f} ms a file", read_ms / shuf_ms, "-", True)
draw_small, _ = median_ms(inprocess, "drawFortune/1000")
for pool in (32767, 1000000):
    draw, _ = median_ms(inprocess, f"drawFortune/{pool}")
    target = "<= 5" if pool == 1000000 else "-"
    row(f"DrawFortune, pool of {pool:,}", f"{draw * 1e3:.1f} us",
        f"pool of 1,000: {draw_small * 1e3:.1f} us", draw / draw_small, target, draw / draw_small <= 5)

# Start-up: each round runs all four programs back to back; the ratio is taken within a
# round and the median over rounds is reported.
names = {0: "bare", 1: "0 lines", 2: "32,767 lines", 3: "1,000,000 lines"}
per_round = {i: [] for i in names}
ratios = {i: [] for i in names}
for path in sorted(work.glob("startup-*.json")):
    results = load(path.name)["results"]
    medians = [statistics.median(r["times"]) * 1e3 for r in results]
    for i, m in enumerate(medians):
        per_round[i].append(m)
        ratios[i].append(m / medians[0])
bare_ms = statistics.median(per_round[0])
for i in (1, 2, 3):
    ratio = statistics.median(ratios[i])
    target = "<= 1.10" if i == 2 else "-"
    row(f"Start-up to first expose, {names[i]}", f"{statistics.median(per_round[i]):.1f} ms",
        f"bare window: {bare_ms:.1f} ms", ratio, target, ratio <= 1.10 or i != 2)

idle = load("idle.json")
seconds, tick = idle["seconds"], 1 / idle["ticks_per_second"]
program_cpu = idle["program_ticks"] * tick / seconds * 100
bare_cpu = idle["bare_ticks"] * tick / seconds * 100
rows.append(("Idle CPU over 60 s, clock ticking", f"{program_cpu:.3f} % of a core",
             f"bare window: {bare_cpu:.3f} %", "-", "<= 0.5 %", "yes" if program_cpu <= 0.5 else "NO"))
extra_mb = (idle["program_peak_kib"] - idle["bare_peak_kib"]) / 1024
rows.append(("Peak RSS, 32,767 lines", f"{idle['program_peak_kib'] / 1024:.1f} MB",
             f"bare window: {idle['bare_peak_kib'] / 1024:.1f} MB", f"+{extra_mb:.1f} MB",
             "<= +10 MB", "yes" if extra_mb <= 10 else "NO"))

print(f"Measured on {cores} cores.\n")
print("| Figure | Value | Reference | Ratio | Target | Met |")
print("|---|---|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
