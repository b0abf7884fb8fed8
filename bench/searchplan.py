#!/usr/bin/env python3
"""The plan of a run of searchreport.sh and how long it takes.

Reads times of cases, a line each, tab-separated:
    PART SCHOOL POWER VARIANT ROUNDS SECONDS
(part onecore, busy or placed; the variant of a busybench case is
CORES/LOAD, the count of cores of its set and of busy processes, "-"
otherwise; SECONDS is what the case took in ROUNDS rounds; a placed case is
its two runs, one round). Of several lines of a case the last counts, so a
file of times measured here, read after the times taken from the benchmark
notes, overrides them. Lines starting with # are notes.

Prints the cases of each part in the order they are to run, the longest
first (so that the queues of the parts that run cases side by side end
together), each with its estimate ("?" where no time of it is known):
    onecore SCHOOL POWER LIMIT ROUNDS SECONDS
    shared SCHOOL POWER LOAD LIMIT ROUNDS SECONDS     (busybench, set beside set)
    alone SET SCHOOL POWER LOAD LIMIT ROUNDS SECONDS  (busybench, nothing beside)
    placed SCHOOL POWER SECONDS
then a line "estimate PART SECONDS UNTIMED" for each part: its cases laid
out on its slots as they will run (each next case on the first slot free).
"""
import argparse
import heapq
import sys

QUICK_ROUND = 4.0  # a busybench round of both settings under this is run once
# What a case costs beyond its runs: starting the scripts, comparing files,
# busybench's second for its busy processes to start.
OVERHEAD = {"onecore": 2.0, "busy": 2.0, "placed": 0.5}


def read_times(paths):
    times = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                for line in f:
                    if line.startswith("#") or not line.strip():
                        continue
                    part, school, power, variant, rounds, seconds = line.rstrip("\n").split("\t")
                    times[(part, school, power, variant)] = float(seconds) / max(1, int(rounds))
        except FileNotFoundError:
            pass
    return times


def makespan(durations, slots):
    """The time until the last of the cases ends, each in the order given
    started on the first slot free."""
    ends = [0.0] * max(1, slots)
    for d in durations:
        start = heapq.heappop(ends)
        heapq.heappush(ends, start + d)
    return max(ends)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--times", action="append", default=[])
    ap.add_argument("--schools", required=True)
    ap.add_argument("--parts", default="onecore busy placed")
    ap.add_argument("--powers", default="4 6")
    ap.add_argument("--placed-powers", default="2 4 6")
    ap.add_argument("--onecore-rounds", type=int, default=3)
    ap.add_argument("--busy-rounds", type=int, default=5)
    ap.add_argument("--onecore-limit", type=float, default=600)
    ap.add_argument("--busy-limit", type=float, default=150)
    ap.add_argument("--placed-limit", type=float, default=60)
    ap.add_argument("--never", default="", help="SCHOOL:POWER words: cases that end in neither build")
    ap.add_argument("--never-limit", type=float, default=60)
    ap.add_argument("--never-rounds", type=int, default=3)
    ap.add_argument("--onecore-slots", type=int, default=6)
    ap.add_argument("--busy-sets", default="0,1 2,3 4,5 6,7")
    ap.add_argument("--busy-alone", default="0-7")
    ap.add_argument("--loads", default="0 2")
    ap.add_argument("--placed-slots", type=int, default=8)
    a = ap.parse_args()

    times = read_times(a.times)
    schools = a.schools.split()
    powers = a.powers.split()
    never = set(a.never.split())
    parts = a.parts.split()

    def cores(text):
        n = 0
        for word in text.split(","):
            lo, _, hi = word.partition("-")
            n += int(hi) - int(lo) + 1 if hi else 1
        return n

    def fmt(seconds):
        return "?" if seconds is None else "%.0f" % seconds

    out = []
    estimates = {}
    untimed = {}

    def note(part, seconds_list):
        untimed[part] = sum(1 for s in seconds_list if s is None)

    # Each case of a part: (estimate or None, printed fields).
    if "onecore" in parts:
        cases = []
        for school in schools:
            for power in powers:
                if school + ":" + power in never:
                    # Both builds run to the limit; a round where both stopped ends the case.
                    limit, rounds, est = a.never_limit, 1, 2 * a.never_limit
                else:
                    limit, rounds = a.onecore_limit, a.onecore_rounds
                    t = times.get(("onecore", school, power, "-"))
                    est = None if t is None else t * rounds
                if est is not None:
                    est += OVERHEAD["onecore"]
                cases.append((est, [school, power, "%g" % limit, str(rounds)]))
        cases.sort(key=lambda c: -(c[0] if c[0] is not None else 0))
        for est, fields in cases:
            out.append(["onecore"] + fields + [fmt(est)])
        note("onecore", [c[0] for c in cases])
        estimates["onecore"] = makespan([c[0] or 0 for c in cases], a.onecore_slots)

    def busy_case(school, power, size, load):
        if school + ":" + power in never:
            return a.never_limit, a.never_rounds, 2 * a.never_limit * a.never_rounds + OVERHEAD["busy"]
        t = times.get(("busy", school, power, "%d/%s" % (size, load)))
        if t is None:
            # Another core set or load of the same case says more than nothing.
            near = [v for k, v in times.items() if k[:3] == ("busy", school, power)]
            t = max(near) if near else None
        if t is None:
            return a.busy_limit, a.busy_rounds, None
        rounds = 1 if t < QUICK_ROUND else a.busy_rounds
        return a.busy_limit, rounds, min(t, 2 * a.busy_limit) * rounds + OVERHEAD["busy"]

    if "busy" in parts:
        sets = a.busy_sets.split()
        shared = []
        for load in a.loads.split():
            for school in schools:
                for power in powers:
                    if sets:
                        limit, rounds, est = busy_case(school, power, cores(sets[0]), load)
                        shared.append((est, [school, power, load, "%g" % limit, str(rounds)]))
        shared.sort(key=lambda c: -(c[0] if c[0] is not None else 0))
        for est, fields in shared:
            out.append(["shared"] + fields + [fmt(est)])
        alone = []
        for cset in a.busy_alone.split():
            for load in a.loads.split():
                for school in schools:
                    for power in powers:
                        limit, rounds, est = busy_case(school, power, cores(cset), load)
                        alone.append((est, [cset, school, power, load, "%g" % limit, str(rounds)]))
        for est, fields in alone:
            out.append(["alone"] + fields + [fmt(est)])
        note("busy", [c[0] for c in shared + alone])
        estimates["busy"] = makespan([c[0] or 0 for c in shared], len(sets)) + sum(c[0] or 0 for c in alone)

    if "placed" in parts:
        cases = []
        for school in schools:
            for power in a.placed_powers.split():
                t = times.get(("placed", school, power, "-"))
                if t is not None:
                    t = min(t, 2 * a.placed_limit) + OVERHEAD["placed"]
                cases.append((t, [school, power]))
        cases.sort(key=lambda c: -(c[0] if c[0] is not None else 0))
        for est, fields in cases:
            out.append(["placed"] + fields + [fmt(est)])
        note("placed", [c[0] for c in cases])
        # Each case is two runs, side by side on two slots.
        estimates["placed"] = makespan([(c[0] or 0) / 2 for c in cases for _ in (0, 1)], a.placed_slots)

    for fields in out:
        print(" ".join(fields))
    for part in parts:
        if part in estimates:
            print("estimate %s %.0f %d" % (part, estimates[part], untimed[part]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
