#!/usr/bin/env python3
"""Replays a build from nothing as ninja 1.11 schedules it, with each step's
time taken from a ninja log, and prints when it would end.

    bench/buildsim.py BUILD_DIR LOG [--jobs 8] [--target vestrado] [--show]

BUILD_DIR holds the build.ninja whose graph is replayed (configured, not
necessarily built); LOG is a .ninja_log of a build from nothing, e.g. of
bench/buildtime.sh (its outputs are matched by their paths in the build
folder). A step that LOG lacks takes --missing seconds; --set REGEX=SECONDS
gives the steps whose output matches a time of its own (a guess for a
changed step), --scale REGEX=FACTOR multiplies theirs. --critical-path
replays the order of ninja 1.12, which starts the ready step with the
longest path to the end first; ninja 1.11 starts the one that comes first
in build.ninja, and a phony step too waits for a free job.

It prints the end, the sum of the step times and that sum over the jobs
(no order ends sooner), then the idle job-seconds in each ten seconds of
the build; --show adds every step with its start and end.
"""
import argparse
import heapq
import os
import re
import sys


def statements(path):
    """The build statements of a ninja file and those it includes, in
    order: (outputs, inputs of all kinds, rule)."""
    with open(path) as f:
        text = f.read().replace('$\n', '')
    for line in text.split('\n'):
        if line.startswith(('include ', 'subninja ')):
            yield from statements(os.path.join(os.path.dirname(path), line.split(None, 1)[1].strip()))
            continue
        if not line.startswith('build '):
            continue
        words, word, i, body = [], '', 0, line[6:]
        while i < len(body):
            c = body[i]
            if c == '$' and i + 1 < len(body):
                word += body[i + 1]
                i += 2
                continue
            if c in ' :|':
                if word:
                    words.append(word)
                    word = ''
                if c == ':':
                    words.append(None)
                elif c == '|':
                    step = 2 if body[i + 1:i + 2] in ('|', '@') else 1
                    words.append('|@' if body[i + 1:i + 2] == '@' else '|')
                    i += step
                    continue
                i += 1
                continue
            word += c
            i += 1
        if word:
            words.append(word)
        colon = words.index(None)
        outputs = [w for w in words[:colon] if w not in ('|', '|@')]
        rule, rest = words[colon + 1], words[colon + 2:]
        if '|@' in rest:
            rest = rest[:rest.index('|@')]
        yield outputs, [w for w in rest if w != '|'], rule


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build_dir')
    parser.add_argument('log')
    parser.add_argument('--jobs', type=int, default=8)
    parser.add_argument('--target', action='append')
    parser.add_argument('--missing', type=float, default=0.0)
    parser.add_argument('--set', action='append', default=[])
    parser.add_argument('--scale', action='append', default=[])
    parser.add_argument('--critical-path', action='store_true')
    parser.add_argument('--show', action='store_true')
    args = parser.parse_args()

    edges = list(statements(os.path.join(args.build_dir, 'build.ninja')))
    producer = {out: i for i, (outs, _, _) in enumerate(edges) for out in outs}
    logged = {}
    with open(args.log) as f:
        for line in f:
            if not line.startswith('#'):
                start, end, _, out = line.split('\t')[:4]
                logged[out] = (int(end) - int(start)) / 1000.0
    sets = [(re.compile(p), float(v)) for p, v in (s.rsplit('=', 1) for s in args.set)]
    scales = [(re.compile(p), float(v)) for p, v in (s.rsplit('=', 1) for s in args.scale)]
    missing = set()

    def seconds(i):
        outs, _, rule = edges[i]
        if rule == 'phony':
            return None
        known = [logged[o] for o in outs if o in logged]
        d = known[0] if known else args.missing
        if not known:
            missing.add(outs[0])
        for pattern, value in sets:
            if pattern.search(outs[0]):
                d = value
        for pattern, factor in scales:
            if pattern.search(outs[0]):
                d *= factor
        return d

    wanted, stack = set(), [producer[t] for t in (args.target or ['vestrado'])]
    while stack:
        i = stack.pop()
        if i not in wanted:
            wanted.add(i)
            stack.extend(producer[n] for n in edges[i][1] if n in producer)
    users, waiting = {}, {}
    for i in wanted:
        deps = {producer[n] for n in edges[i][1] if n in producer}
        waiting[i] = len(deps)
        for d in deps:
            users.setdefault(d, []).append(i)
    durations = {i: seconds(i) for i in wanted}

    key = {i: i for i in wanted}
    if args.critical_path:
        # The longest path from each step to the end, users first.
        path, order, seen = {}, [], set()
        for root in wanted:
            work = [(root, False)]
            while work:
                i, done = work.pop()
                if done:
                    order.append(i)
                elif i not in seen:
                    seen.add(i)
                    work.append((i, True))
                    work.extend((u, False) for u in users.get(i, []))
        for i in order:
            path[i] = (durations[i] or 0) + max((path[u] for u in users.get(i, [])), default=0)
        key = {i: (-path[i], i) for i in wanted}
    step_of = {key[i]: i for i in wanted}

    ready = [key[i] for i in wanted if waiting[i] == 0]
    heapq.heapify(ready)
    running, starts, now, finished = [], {}, 0.0, 0

    def finish(i):
        for u in users.get(i, []):
            waiting[u] -= 1
            if waiting[u] == 0:
                heapq.heappush(ready, key[u])

    while finished < len(wanted):
        while ready and len(running) < args.jobs:
            i = step_of[heapq.heappop(ready)]
            if durations[i] is None:
                finished += 1
                finish(i)
            else:
                starts[i] = now
                heapq.heappush(running, (now + durations[i], i))
        if not running:
            sys.exit('buildsim.py: steps wait for something no step builds')
        now, i = heapq.heappop(running)
        finished += 1
        finish(i)

    total = sum(durations[i] for i in starts)
    print(f'{args.jobs} jobs: {len(starts)} steps, ends at {now:.1f} s; step sum {total:.0f} s, '
          f'over the jobs {total / args.jobs:.1f} s')
    events = sorted([(starts[i], 1) for i in starts] + [(starts[i] + durations[i], -1) for i in starts])
    idle, active, last = {}, 0, 0.0
    for t, change in events:
        # the idle job-seconds between last and t, split into ten-second spans
        a = last
        while a < t:
            b = min(t, (a // 10 + 1) * 10)
            idle[int(a // 10) * 10] = idle.get(int(a // 10) * 10, 0) + (args.jobs - active) * (b - a)
            a = b
        active += change
        last = t
    print('idle job-seconds:', ' '.join(f'{k}-{k + 10} s: {v:.0f}' for k, v in sorted(idle.items()) if v >= 0.5))
    if missing:
        print(f'{len(missing)} steps not in the log, {args.missing} s each:', ' '.join(sorted(missing)[:5]))
    if args.show:
        for i in sorted(starts, key=lambda i: (starts[i], i)):
            print(f'{starts[i]:7.1f} {starts[i] + durations[i]:7.1f} {durations[i]:6.1f} {edges[i][0][0]}')


main()
