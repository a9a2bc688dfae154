#!/usr/bin/env python3
"""The build holds the layers and the game's folders: in a target's view an include of a higher
layer or folder is not found (GCC's "No such file or directory", clang's "file not found"), one
of a lower one preprocesses, and every header of a game folder preprocesses in its own view. The
game's order is read from layers/game-folders.txt, written by the configuration.
Usage: layer-includes-test.py <c++ compiler> <build folder>/layers <source folder>"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

compiler, layers, root = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
# How GCC and clang say that an include is not found.
NOT_FOUND = ("{include}: No such file or directory", "'{include}' file not found")
# The preprocessor looks for a quoted include next to its source first: an empty folder.
EMPTY = tempfile.mkdtemp()


def game_folders():
    """The game's folders bottom to top."""
    values = {}
    with open(os.path.join(layers, "game-folders.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            values[key] = [v for v in value.split(";") if v]
    return values["folders"]


def headers(folder):
    return sorted(f"{folder}/{name}" for name in os.listdir(os.path.join(root, folder)) if name.endswith(".h"))


def preprocess(view, includes):
    """Preprocesses a source holding only the includes in the target's view: (ok, error text)."""
    source = "".join(f'#include "{include}"\n' for include in includes)
    run = subprocess.run([compiler, "-std=c++20", "-E", "-x", "c++", "-o", os.devnull,
                          "-I", os.path.join(layers, view), "-"],
                         input=source, capture_output=True, text=True, cwd=EMPTY)
    return run.returncode == 0, run.stderr


def cases():
    """(view, include, expected to be found)."""
    rows = [
        # The library layers, bottom to top: runtime, system, framework, engine / tween, store.
        ("glv_runtime", "platform/runtime/Ref.h", True),
        ("glv_runtime", "platform/system/" + os.path.basename(headers("platform/system")[0]), False),
        ("glv_system", "framework/display/Sprite.h", False),
        ("glv_framework", "platform/system/" + os.path.basename(headers("platform/system")[0]), True),
        ("glv_framework", "engine/EngGame.h", False),
        ("glv_framework", "tween/Tweener.h", False),
        ("glv_framework", headers("platform/media/native")[0], False),
        ("glv_engine", "framework/display/Sprite.h", True),
        ("glv_engine", "tween/Tweener.h", False),
        ("glv_engine", "game/kit/BitmapSprite.h", False),
        ("glv_tween", "framework/display/Sprite.h", True),
        ("glv_tween", "engine/EngGame.h", False),
        ("glv_store", "framework/display/Sprite.h", False),
    ]
    folders = game_folders()
    rows.append((f"glv_game_{folders[0]}", "engine/EngGame.h", True))
    for lower, upper in zip(folders, folders[1:]):
        # An upward include from each folder; a downward one into the next.
        rows.append((f"glv_game_{lower}", headers(f"game/{upper}")[0], False))
        rows.append((f"glv_game_{upper}", headers(f"game/{lower}")[0], True))
    for folder in folders:
        rows.extend((f"glv_game_{folder}", header, True) for header in headers(f"game/{folder}"))
    # The parts below the exploration state and the UI root reach them through their links only;
    # the state sees the UI root.
    rows.append(("glv_game_battle", "game/floor/MapStateLink.h", True))
    rows.append(("glv_game_battle", "game/map/MapState.h", False))
    rows.append(("glv_game_kit", "game/root/UI.h", False))
    rows.append(("glv_game_root", "game/map/MapState.h", False))
    rows.append(("glv_game_map", "game/root/UI.h", True))
    return rows


def check(row):
    view, include, found = row
    ok, error = preprocess(view, [include])
    if found and not ok:
        return f"{view}: {include} does not preprocess:\n{error.strip()}"
    if not found:
        if ok:
            return f"{view}: {include} is found, but lies above the view's layer"
        if not any(said.format(include=include) in error for said in NOT_FOUND):
            return f"{view}: {include} fails otherwise than by not being found:\n{error.strip()}"
    return None


def check_view(view, rows):
    """The rows of one view: those to be found preprocessed together, each alone only when they
    fail together (to say which); each of the others alone."""
    found = [row for row in rows if row[2]]
    ok, _ = preprocess(view, [include for _, include, _ in found]) if found else (True, "")
    alone = [row for row in rows if not row[2]] + ([] if ok else found)
    return [f for f in map(check, alone) if f]


def main():
    rows = cases()
    views = {}
    for row in rows:
        views.setdefault(row[0], []).append(row)
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        failures = [f for fs in pool.map(lambda v: check_view(*v), views.items()) for f in fs]
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(rows) - len(failures)} of {len(rows)} cases hold")
    os.rmdir(EMPTY)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
