#!/usr/bin/env python3
"""Where `make test`'s time goes, from the build's and CTest's own records.

  test-times.py <build folder> [--doc <markdown file>] [--profile <n>] [--perf-data <folder>]

Reads the test build folder: the configuration's files (how long cmake took the first time), Ninja's
log (each step's seconds: every library's and test program's compile, each link, each generated
file), compile_commands.json and the unity batches (sources compiled into more than one program),
and CTest's log of its last run (each entry's seconds). With --profile n it plays the n slowest
entries of game_kit_tests once more under perf (a sample of the stack every 4 ms, software clock)
and says where their time goes. The table is printed; with --doc it also replaces the part of that
file between the lines `<!-- test-times -->` and `<!-- /test-times -->`.
"""
import argparse
import collections
import concurrent.futures
import glob
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time

from doc_part import replace_part


def seconds(x):
    return f"{x:,.1f}"


# ---------------------------------------------------------------------------------------------
# The build

def ninja_records(build):
    """The latest record of each output in .ninja_log: (start s, end s, output), and the runs of
    ninja the latest records come from (a run's times count from its own start)."""
    path = os.path.join(build, ".ninja_log")
    if not os.path.exists(path):
        return [], 0
    with open(path) as f:
        lines = f.read().splitlines()
    records = {}
    run = 0
    last_end = -1
    for line in lines[1:]:
        parts = line.split("\t")
        if len(parts) < 5:
            continue
        start, end, output, command = int(parts[0]), int(parts[1]), parts[3], parts[4]
        # Records are written as steps end: an end earlier than the one before starts another run.
        if end < last_end:
            run += 1
        last_end = end
        records[output] = (start / 1000.0, end / 1000.0, output, run, command)
    # A step that writes several files has a record for each: counted once, by its first output.
    steps = {}
    for r in records.values():
        steps.setdefault((r[3], r[0], r[1], r[4]), r[:4])
    runs = len({r[3] for r in steps.values()})
    return list(steps.values()), runs


def target_of(output):
    """(kind, name) of a build step by what it writes."""
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    if m:
        name = m.group(1)
        if output.endswith(".gch") or "cmake_pch" in output:
            return "precompiled header", name
        return "compile", name
    base = os.path.basename(output)
    if output.endswith(".a") or output.endswith(".so") or output.startswith("bin/"):
        name = re.sub(r"^lib|\.(a|so)$", "", base)
        return "link", name
    if output.endswith("build.ninja"):
        return "configure", "cmake run again by ninja"
    if "verify_globs" in output:
        return "configure", "globbed folders checked"
    if "game-assets" in output or "asset" in output:
        return "generate", "game assets (asset-generator)"
    if output.endswith(".cpp") and "glv_res_" in output:
        return "generate", "embedded resource tables"
    return "generate", base


def role(name):
    if name.endswith("_tests") or name in ("glv_test_pch",) or name.endswith("_smoke") or name.endswith("_helper") \
            or name.endswith("_writer") and name.startswith("resource"):
        return "test program"
    if name.startswith("glv_") or name in ("media-native", "storewrap"):
        return "library"
    if name == "glintvault2":
        return "game"
    return "tool"


def configure_seconds(build):
    """The first configuration: from the compiler checks' first file to the folder's mark."""
    mark = os.path.join(build, ".configured")
    firsts = []
    for folder in glob.glob(os.path.join(build, "CMakeFiles", "[0-9]*")):
        for root, _, files in os.walk(folder):
            firsts += [os.path.getmtime(os.path.join(root, f)) for f in files]
    if not firsts or not os.path.exists(mark):
        return None
    return os.path.getmtime(mark) - min(firsts)


def unity_sources(build):
    """Each source and the targets whose unity batches or own objects compile it."""
    compiled = collections.defaultdict(set)
    for batch in glob.glob(os.path.join(build, "**", "CMakeFiles", "*.dir", "Unity", "unity_*"), recursive=True):
        if not batch.endswith((".cxx", ".c")):
            continue
        target = re.search(r"CMakeFiles/([^/]+)\.dir/", batch).group(1)
        with open(batch, errors="replace") as f:
            for src in re.findall(r'#include "([^"]+)"', f.read()):
                compiled[os.path.normpath(src)].add(target)
    commands = os.path.join(build, "compile_commands.json")
    if os.path.exists(commands):
        with open(commands) as f:
            for entry in json.load(f):
                src = os.path.normpath(entry["file"])
                if "/Unity/unity_" in src or src.endswith("cmake_pch.hxx.cxx"):
                    continue
                m = re.search(r"-o \S*CMakeFiles/([^/]+)\.dir/", entry.get("command", ""))
                if m:
                    compiled[src].add(m.group(1))
    return compiled


def build_table(build, source_root):
    records, runs = ninja_records(build)
    out = []
    if not records:
        return ["(no build/test/.ninja_log: build first)"]
    total = sum(e - s for s, e, _, _ in records)
    wall = {}
    for s, e, _, r in records:
        a, b = wall.get(r, (s, e))
        wall[r] = (min(a, s), max(b, e))
    wall_s = sum(b - a for a, b in wall.values())
    groups = collections.defaultdict(lambda: [0, 0.0, 0.0])
    for s, e, output, _ in records:
        kind, name = target_of(output)
        g = groups[(kind, name)]
        g[0] += 1
        g[1] += e - s
        g[2] = max(g[2], e - s)
    conf = configure_seconds(build)
    out.append(f"Build: {len(records)} steps in {runs} run(s) of ninja, {seconds(wall_s)} s from the first "
               f"step's start to the last one's end, {seconds(total)} s of steps added up "
               f"(on 2 cores at best {seconds(total / 2)} s)."
               + (f" The first configuration took {seconds(conf)} s." if conf is not None else ""))
    out.append("")
    out.append("| phase | what | steps | seconds | longest step |")
    out.append("| --- | --- | ---: | ---: | ---: |")
    if conf is not None:
        out.append(f"| configure | cmake, first run | 1 | {seconds(conf)} | {seconds(conf)} |")
    for (kind, name), (n, t, longest) in sorted(groups.items(), key=lambda kv: -kv[1][1]):
        if t < 1.0 and kind != "configure":
            continue
        what = name if kind in ("configure", "generate") else f"{name} ({role(name)})"
        out.append(f"| {kind} | {what} | {n} | {seconds(t)} | {seconds(longest)} |")
    small = [(k, v) for k, v in groups.items() if v[1] < 1.0 and k[0] != "configure"]
    if small:
        out.append(f"| (the rest) | {len(small)} groups under a second each | {sum(v[0] for _, v in small)} | "
                   f"{seconds(sum(v[1] for _, v in small))} | |")
    by_kind = collections.defaultdict(float)
    by_role = collections.defaultdict(float)
    for (kind, name), (n, t, _) in groups.items():
        by_kind[kind] += t
        if kind in ("compile", "precompiled header", "link"):
            by_role[f"{kind} of {role(name)}s"] += t
    out.append("")
    out.append("By kind: " + ", ".join(f"{k} {seconds(v)} s" for k, v in sorted(by_kind.items(), key=lambda kv: -kv[1]))
               + ". By role: " + ", ".join(f"{k} {seconds(v)} s" for k, v in sorted(by_role.items(), key=lambda kv: -kv[1]))
               + ".")
    twice = {src: t for src, t in unity_sources(build).items() if len(t) > 1}
    if twice:
        out.append("")
        names = []
        for src, targets in sorted(twice.items()):
            rel = os.path.relpath(src, source_root) if src.startswith(source_root) else src
            names.append(f"`{rel}` ({len(targets)})")
        out.append(f"Sources compiled into more than one program ({len(twice)}): " + ", ".join(names) + ".")
    return out


# ---------------------------------------------------------------------------------------------
# CTest

def ctest_records(build):
    """Each entry's seconds and outcome from CTest's log of its last run, and its wall seconds."""
    path = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    # A run under way (or stopped) writes its log under another name until it ends.
    running = path + ".tmp"
    if os.path.exists(running) and (not os.path.exists(path) or os.path.getmtime(running) > os.path.getmtime(path)):
        path = running
    tests = {}
    wall = None
    if os.path.exists(path):
        name = None
        start = end = None
        with open(path, errors="replace") as f:
            for line in f:
                m = re.match(r"^\d+/\d+ Test: (.+)$", line)
                if m:
                    name = m.group(1).strip()
                    continue
                m = re.match(r"^Test time =\s*([\d.]+) sec", line)
                if m and name:
                    tests[name] = [float(m.group(1)), "passed"]
                    continue
                if name and name in tests and line.startswith("Test Failed"):
                    tests[name][1] = "FAILED"
                m = re.match(r"^(Start|End) testing: (.+)$", line)
                if m:
                    t = m.group(2).strip()
                    if m.group(1) == "Start":
                        start = t
                    else:
                        end = t
        wall = (start, end)
    if not tests:
        cost = os.path.join(build, "Testing", "Temporary", "CTestCostData.txt")
        if os.path.exists(cost):
            with open(cost) as f:
                for line in f:
                    if line.startswith("---"):
                        break
                    parts = line.split()
                    if len(parts) == 3:
                        tests[parts[0]] = [float(parts[2]), "average of %s runs" % parts[1]]
    return tests, wall


def program_of_tests(build):
    """The program each CTest entry runs, from CTest's own listing."""
    # Even a listing writes CTest's log anew: the last run's is kept aside and put back.
    log = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    if os.path.exists(log + ".tmp"):
        return {}  # a run under way: asking CTest now would end its log
    kept = open(log, "rb").read() if os.path.exists(log) else None
    try:
        listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True,
                                 timeout=120).stdout
        data = json.loads(listing)
    except Exception:
        return {}
    finally:
        if kept is not None:
            with open(log, "wb") as f:
                f.write(kept)
    programs = {}
    for t in data.get("tests", []):
        cmd = t.get("command") or []
        env = {}
        for p in t.get("properties", []):
            if p.get("name") == "ENVIRONMENT":
                env = dict(v.split("=", 1) for v in p.get("value", []) if "=" in v)
            if p.get("name") == "WORKING_DIRECTORY":
                t["cwd"] = p.get("value")
        programs[t["name"]] = {"command": cmd, "env": env, "cwd": t.get("cwd", build)}
    return programs


def ctest_table(build, programs):
    tests, wall = ctest_records(build)
    if not tests:
        return ["(no CTest log: run the tests first)"], tests
    total = sum(t for t, _ in tests.values())
    out = [f"CTest: {len(tests)} entries, {seconds(total)} s added up (two at a time at best "
           f"{seconds(total / 2)} s)" + (f"; the run went from {wall[0]} to {wall[1]}" if wall and wall[0] else "") + "."]
    out.append("")
    out.append("| entry | program | seconds | share |")
    out.append("| --- | --- | ---: | ---: |")
    shown = 0.0
    rest = 0
    for name, (t, outcome) in sorted(tests.items(), key=lambda kv: -kv[1][0]):
        if t < 15 and shown > 0:
            rest += 1
            continue
        prog = os.path.basename(programs.get(name, {}).get("command", [""])[0] or "") if programs else ""
        mark = "" if outcome == "passed" or outcome.startswith("average") else f" ({outcome})"
        out.append(f"| {name}{mark} | {prog} | {seconds(t)} | {100 * t / total:.1f}% |")
        shown += t
    if rest:
        out.append(f"| the other {rest} entries (under 15 s each) | | {seconds(total - shown)} | "
                   f"{100 * (total - shown) / total:.1f}% |")
    return out, tests


# ---------------------------------------------------------------------------------------------
# Where the plays' frames go

BACK_END = re.compile(r"media-native|libpixman|libcairo|libfreetype|libvorbis|libogg|libSDL2|libpng|libz\.|libfontconfig")
SANITIZERS = re.compile(r"lib(asan|ubsan|lsan)\.so")
# clang links the sanitizers' runtime into the program: known by its functions' names (its own
# namespaces, UBSan's unqualified handlers, and the allocation functions it intercepts).
SANITIZER_SYMBOLS = re.compile(r"^_*(asan|ubsan|lsan|sanitizer|interceptor|interception)(_|::)|^Handle[A-Z]\w*$|"
                               r"^(malloc|free|calloc|realloc)$|^operator (new|delete)")
CHECKS = re.compile(r"testing_game|whole_play|random_run|AnswerCheck|GameDriver|testing::|_Test::|DeclaredWindows|"
                    r"GameWindows")
COLUMNS = ["drawing and sound (the back end)", "game, engine and framework", "the test's own checks",
           "sanitizer runtime", "kernel", "libc and the rest"]


def column(dso, sym, program):
    if SANITIZERS.search(dso) or SANITIZER_SYMBOLS.search(sym):
        return "sanitizer runtime"
    if BACK_END.search(dso):
        return "drawing and sound (the back end)"
    if dso == program or dso.startswith("libglv_"):
        return "the test's own checks" if CHECKS.search(sym) else "game, engine and framework"
    if "kernel" in dso:
        return "kernel"
    return "libc and the rest"


def perf_shares(data, program):
    """Each column's share of a perf.data's samples, by the function each sample was in."""
    report = subprocess.run(["perf", "report", "-i", data, "--no-children", "--sort", "dso,sym", "--stdio", "-q",
                             "-g", "none"], capture_output=True, text=True).stdout
    shares = collections.Counter()
    for line in report.splitlines():
        m = re.match(r"\s*([\d.]+)%\s+(\S+)\s+\[.\]\s+(.*)$", line)
        if m:
            shares[column(m.group(2), m.group(3), program)] += float(m.group(1))
    return shares


def play_starts(path):
    """Per play, from GLV_PLAY_TIMES' lines: (seconds to the title, to the map after it, in all)."""
    plays = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 7:
                    plays.append((float(parts[1]), float(parts[3]), float(parts[5])))
    return plays


def profile_table(build, tests, programs, count, keep):
    plays = [(n, t) for n, (t, _) in tests.items()
             if os.path.basename((programs.get(n, {}).get("command") or [""])[0]) == "game_kit_tests"]
    plays.sort(key=lambda kv: -kv[1])
    plays = plays[:count]
    if not plays:
        return ["(no play entries of game_kit_tests in CTest's log)"]
    have_perf = shutil.which("perf") is not None
    os.makedirs(keep, exist_ok=True)
    out = ["The slowest plays run once more, two at a time: the processor seconds of every thread; the plays (each a "
           "start from the title); the seconds until the title stands (the "
           "start-up each play makes again: the back end, the assets, the town behind the title) and until the "
           "title leaves with the town built, over all its plays; and where the samples of perf (software clock, "
           "250 a second) fell, by the function each was in. The sanitizers' inline checks count with the "
           "code they check; their runtime is their library's own share (allocation, reports' stacks, "
           "interceptors)." + ("" if have_perf else " (perf is not installed: no samples.)"), ""]
    out.append("| entry | CTest s | processor s | plays | to the title | until it leaves | " + " | ".join(COLUMNS) + " |")
    out.append("| --- | ---: | ---: | ---: | ---: | ---: | " + " | ".join("---:" for _ in COLUMNS) + " |")
    def run(play):
        name, t = play
        info = programs[name]
        # A pack's name joins its suites': cut to what a file name holds, made unique by its hash.
        safe = re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        if len(safe) > 100:
            safe = safe[:80] + "-" + hashlib.sha1(name.encode()).hexdigest()[:12]
        stem = os.path.join(keep, safe)
        data, starts = stem + ".perf.data", stem + ".plays"
        if os.path.exists(starts):
            os.remove(starts)
        env = dict(os.environ)
        env.update(info["env"])
        env["GLV_PLAY_TIMES"] = starts
        command = info["command"]
        if have_perf:
            command = ["perf", "record", "-q", "-F", "250", "-e", "cpu-clock", "-o", data, "--"] + command
        proc = subprocess.Popen(command, cwd=info["cwd"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        _, _, usage = os.wait4(proc.pid, 0)
        proc.returncode = 0
        cpu = usage.ru_utime + usage.ru_stime
        each = play_starts(starts)
        total = sum(p[2] for p in each) or 1
        title = sum(max(p[0], 0) for p in each)
        to_map = sum(max(p[1], 0) for p in each)
        shares = perf_shares(data, os.path.basename(info["command"][0])) if have_perf else {}
        return (f"| {name} | {seconds(t)} | {seconds(cpu)} | {len(each)} | {seconds(title)} ({100 * title / total:.0f}%) | "
                f"{seconds(to_map)} ({100 * to_map / total:.0f}%) | " +
                " | ".join(f"{shares.get(c, 0):.0f}%" for c in COLUMNS) + " |")

    # Two at a time, as CTest runs them.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        out += list(pool.map(run, plays))
    return out


def write_costs(path, tests):
    """Brings the costs file up to date: each entry of CTest's last run with its seconds (a run of
    some entries leaves the others' as they were)."""
    head, costs = [], {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                m = re.match(r"^([0-9.]+) (.+)$", line.rstrip("\n"))
                if m:
                    costs[m.group(2)] = float(m.group(1))
                elif not costs:
                    head.append(line)
    for name, (t, outcome) in tests.items():
        if not outcome.startswith("average"):
            # Suites share an entry named after them all ('+'): a suite's older entry, alone or in
            # another share, goes.
            suites = set(name.split("+"))
            for old in [o for o in costs if o != name and suites & set(o.split("+"))]:
                del costs[old]
            costs[name] = t
    with open(path, "w") as f:
        f.writelines(head)
        for name, t in sorted(costs.items(), key=lambda kv: (-kv[1], kv[0])):
            f.write(f"{t:.1f} {name}\n")


def source_folder(build):
    """The sources the build folder was configured from (its CMakeCache.txt)."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--doc")
    ap.add_argument("--profile", type=int, default=0)
    ap.add_argument("--perf-data")
    ap.add_argument("--profile-build", help="the build whose programs the profile runs (by default the one read)")
    ap.add_argument("--costs", help="the costs file to bring up to date with CTest's last run")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    source_root = source_folder(build) or os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    programs = program_of_tests(build)
    lines = build_table(build, source_root)
    lines.append("")
    ctest_lines, tests = ctest_table(build, programs)
    lines += ctest_lines
    if args.profile:
        lines.append("")
        other = os.path.abspath(args.profile_build) if args.profile_build else build
        # The same entries, run from the other build's folder.
        moved = lambda v: v.replace(build + "/", other + "/") if isinstance(v, str) else v
        runs = {n: {"command": [moved(c) for c in p["command"]], "cwd": moved(p["cwd"]),
                    "env": {k: moved(v) for k, v in p["env"].items()}} for n, p in programs.items()}
        lines += profile_table(other, tests, runs, args.profile, args.perf_data or os.path.join(other, "test-times"))
    if args.costs and tests:
        write_costs(args.costs, tests)
    text = "\n".join(lines) + "\n"
    print(text)
    if args.doc:
        replace_part(args.doc, "test-times", text)


if __name__ == "__main__":
    main()
