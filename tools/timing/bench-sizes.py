#!/usr/bin/env python3
"""The scenes a player meets at every screen size, against the same scenes at 960x540.

  bench-sizes.py <scenes_bench> [--core N] [--runs N] [--doc <markdown file>] [--outputs <folder>]
                 [--only <size>:<gui>,...] [--reuse] [--present upload]

Runs scenes_bench (pinned to one core, N runs each) in a 960x540 window and in larger ones with the
large interface, and in two with the small one, keeps each run's output in the outputs folder
(<size>-<gui>.<run>.txt) and reads its second table: each frame's CPU time of the whole process
without SDL's part, and SDL's part apart; each figure is the median of the runs'. The runs go round
the sizes in turn (every size's first run, then every size's second), so that a machine that runs
slower for a while slows every size alike rather than the one it happens to be running. The table
is printed: a row a scene, a column a size, each steady scene's median / p95 in ms with their ratios
to the same scene at 960x540 and SDL's part (its median) apart, each scene change's worst frame.
With --doc it also replaces the part of that file between the lines `<!-- bench-sizes -->` and
`<!-- /bench-sizes -->`. --reuse takes the outputs kept from an
earlier run instead of running again; --only runs just those sizes (the others are reused).
With --present upload the back end uploads each frame but neither copies it to the window nor
presents it (MEDIA_NATIVE_PRESENT=upload), as where a graphics card does both: SDL's software copy
of a big frame no longer evicts the caches the game's next frame runs in. Its outputs are kept as
<size>-<gui>-upload.<run>.txt and its table goes between the `bench-sizes-upload` marks.
"""
import argparse
import datetime
import os
import re
import statistics
import subprocess
import sys

from doc_part import replace_part

BASE = ("960x540", "large")
SIZES = [BASE, ("1920x1080", "large"), ("2560x1440", "large"), ("3840x2160", "large"),
         ("1920x1080", "small"), ("3840x2160", "small")]
NUMBER = re.compile(r"^[\d.]+$")


def output_name(size, gui, present, run):
    return f"{size}-{gui}.{run}.txt" if present == "copy" else f"{size}-{gui}-{present}.{run}.txt"


def outputs_of(folder, size, gui, present):
    """The kept outputs of a size, one a run."""
    stem = output_name(size, gui, present, 0)[:-len("0.txt")]
    return sorted(os.path.join(folder, f) for f in os.listdir(folder)
                  if f.startswith(stem) and f[len(stem):-len(".txt")].isdigit() and f.endswith(".txt"))


def run(bench, size, gui, core, number, path, present):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", SCENES_BENCH_WINDOW=size,
               SCENES_BENCH_GUI=gui, MEDIA_NATIVE_PRESENT=present)
    print(f"bench-sizes: {size}, {gui} interface, run {number} on core {core}, the frame's {present}",
          file=sys.stderr, flush=True)
    with open(path, "w") as out:
        subprocess.run(["taskset", "-c", str(core), bench, "1"], cwd=os.path.dirname(bench), env=env,
                       stdout=out, check=True)


def figures(path):
    """{scene: (is change, median, p95, worst, SDL's median)} from the ms table, in its order."""
    rows = {}
    in_table = False
    with open(path) as f:
        for line in f:
            if line.startswith("In a "):
                in_table = True
                continue
            cells = [c.strip() for c in line.strip().split("|")[1:-1]] if in_table else []
            if len(cells) != 5 or not NUMBER.match(cells[3]):
                continue
            name = cells[0]
            num = lambda c: float(c) if c else None
            rows[name] = (name.startswith("change: "), num(cells[1]), num(cells[2]), float(cells[3]), float(cells[4]))
    return rows


def median_figures(paths):
    """The figures of several runs, each the median of the runs' (as scenes_bench takes them)."""
    runs = [figures(path) for path in paths]
    rows = {}
    for name in [n for r in runs for n in r]:
        if name in rows:
            continue
        found = [r[name] for r in runs if name in r]
        mid = lambda i: None if found[0][i] is None else statistics.median(f[i] for f in found)
        rows[name] = (found[0][0], mid(1), mid(2), mid(3), mid(4))
    return rows


def ratio(value, base):
    return f"{value / base:.1f}×" if base else "–"


def cell(row, base):
    if row is None:
        return "–"
    change, median, p95, worst, sdl = row
    if change:
        return f"{worst:.1f} ({ratio(worst, base and base[3])})"
    b_median, b_p95 = (base[1], base[2]) if base else (None, None)
    return f"{median:.2f} / {p95:.2f} ({ratio(median, b_median)} / {ratio(p95, b_p95)}), SDL {sdl:.2f}"


def commit(folder):
    try:
        rev = subprocess.run(["git", "rev-parse", "--short", "HEAD"], cwd=folder, capture_output=True, text=True,
                             check=True).stdout.strip()
        dirty = subprocess.run(["git", "status", "--porcelain", "--untracked-files=no"], cwd=folder,
                               capture_output=True, text=True, check=True).stdout.strip()
        return rev + (" with uncommitted changes" if dirty else "")
    except (OSError, subprocess.CalledProcessError):
        return "an unknown commit"


def table(outputs, sizes, core, source, present):
    kept = {key: outputs_of(outputs, *key, present) for key in sizes}
    found = {key: median_figures(paths) for key, paths in kept.items() if paths}
    runs = min(len(paths) for paths in kept.values() if paths) if found else 0
    if BASE not in found:
        sys.exit("bench-sizes: no output at 960x540 to compare with")
    base = found[BASE]
    names = list(base) + [n for key in sizes if key in found for n in found[key] if n not in base]
    w, h = 960, 540
    pixels = lambda size: int(size.split("x")[0]) * int(size.split("x")[1]) / (w * h)
    lines = [
        f"Measured at {commit(source)} on {datetime.date.today().isoformat()}: scenes_bench, {runs} run(s) a size "
        f"taken in turn with the other sizes', pinned to core {core}. Each frame's CPU time of the whole process "
        f"(all its threads) without SDL's part, in ms; SDL's part (the texture's upload, the copy and the present, "
        f"which a graphics card does on a player's machine) is its median, apart. A steady scene: median / p95 "
        f"(each ÷ the same at 960×540), SDL's part; a scene change: its worst frame (÷ the same at 960×540)." +
        (" Each frame uploaded but neither copied to the window nor presented, as where a graphics card does "
         "both: SDL's part is the upload alone." if present == "upload" else ""),
        "",
        "| scene | " + " | ".join(f"{s.replace('x', '×')} {g} ({pixels(s):.1f}× the pixels)" for s, g in sizes
                                 if (s, g) in found) + " |",
        "|---" * (1 + sum(1 for key in sizes if key in found)) + "|",
    ]
    for name in names:
        cells = [cell(found[key].get(name), base.get(name)) for key in sizes if key in found]
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("bench")
    ap.add_argument("--core", type=int, default=2)
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--doc")
    ap.add_argument("--outputs", help="where each size's output is kept (by default beside the bench, sizes/)")
    ap.add_argument("--only", help="the sizes to run, as <size>:<gui>,...; the others' kept outputs are used")
    ap.add_argument("--reuse", action="store_true", help="run nothing: use the kept outputs")
    ap.add_argument("--present", choices=("copy", "upload"), default="copy",
                    help="upload: the frame is not copied to the window nor presented")
    args = ap.parse_args()
    bench = os.path.abspath(args.bench)
    outputs = os.path.abspath(args.outputs or os.path.join(os.path.dirname(bench), "sizes"))
    os.makedirs(outputs, exist_ok=True)
    chosen = SIZES
    if args.only:
        chosen = [tuple(part.split(":")) for part in args.only.split(",")]
        unknown = [key for key in chosen if key not in SIZES]
        if unknown:
            sys.exit(f"bench-sizes: not a size of the table: {unknown}")
    if not args.reuse:
        for size, gui in chosen:
            for path in outputs_of(outputs, size, gui, args.present):
                os.remove(path)
        for number in range(1, args.runs + 1):
            for size, gui in chosen:
                run(bench, size, gui, args.core, number,
                    os.path.join(outputs, output_name(size, gui, args.present, number)), args.present)
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    text = "\n".join(table(outputs, SIZES, args.core, source, args.present)) + "\n"
    print(text)
    if args.doc:
        replace_part(args.doc, "bench-sizes" if args.present == "copy" else "bench-sizes-upload", text)


if __name__ == "__main__":
    main()
