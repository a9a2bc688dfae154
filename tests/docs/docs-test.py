#!/usr/bin/env python3
"""The newcomer's pages read as described: the README names every setting, the full-screen key and
the way to start the game without building; ARCHITECTURE.md has one short row per folder, a
section per game folder naming every class of the folder, and every class and path it names exists; DEVELOPMENT.md has no
paragraph a reader cannot take in.
Usage: docs-test.py <source folder>"""
import glob
import os
import re
import sys

root = sys.argv[1]
failures = []


def read(path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def check(ok, what):
    if not ok:
        failures.append(what)


def paragraphs(text):
    """Paragraphs and list items."""
    return [p for p in re.split(r"\n\s*\n|\n(?=- )", text) if p.strip()]


# README
readme = read("README.md")
for words in ["Music", "SFX", "windowed or full screen", "Battle Speed", "Stairs Confirm", "QWERTY or AZERTY",
              "60 or 30 frames per second", "seven settings", "title's options", "settings tab", "Alt+Enter",
              "./build/release/bin/glintvault2"]:
    check(words in readme, f"README does not say {words!r}")

# ARCHITECTURE.md: the table, one line a folder
arch = read("docs/ARCHITECTURE.md")
rows = [line for line in arch.splitlines() if line.startswith("| `")]
check(len(rows) >= 10, f"ARCHITECTURE.md's table has {len(rows)} folder rows")
for row in rows:
    check(len(row) <= 250, f"ARCHITECTURE.md's row is {len(row)} characters: {row[:60]}...")
for folder in sorted(d for d in os.listdir(os.path.join(root, "game")) if os.path.isdir(os.path.join(root, "game", d))):
    check(f"### `game/{folder}/`" in arch, f"ARCHITECTURE.md has no section for game/{folder}/")
    # Every class of the folder (a header a class) is named in its section.
    section = arch.split(f"### `game/{folder}/`", 1)[-1].split("\n#", 1)[0]
    for header in sorted(glob.glob(os.path.join(root, "game", folder, "*.h"))):
        name = os.path.basename(header)[:-2]
        check(f"`{name}`" in section or re.search(rf"`{name}[`:<]", section),
              f"ARCHITECTURE.md's section for game/{folder}/ does not name {name}")

# Every name in backticks that looks like a path or a class is in the tree.
sources = []
for pattern in ["**/*.h", "**/*.cpp", "**/*.def", "**/*.cmake", "**/CMakeLists.txt", "**/*.py", "**/*.sh"]:
    sources += [p for p in glob.glob(os.path.join(root, pattern), recursive=True) if "/build/" not in p]
# Every file and folder of the tree, as paths from the root.
tree = set()
for folder, dirs, files in os.walk(root):
    dirs[:] = [d for d in dirs if d not in ("build", ".git")]
    rel = os.path.relpath(folder, root)
    for entry in dirs + files:
        tree.add(os.path.normpath(os.path.join(rel, entry)))
words = set()
for path in sources:
    with open(path, encoding="utf-8", errors="replace") as f:
        words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", f.read()))
for name in set(re.findall(r"`([^`\n]+)`", arch)):
    if name.startswith(("$", "-", "build/")) or " " in name or "<" in name:
        continue
    if "/" in name:
        path = name.split(":")[0]
        if "*" in path:
            check(glob.glob(os.path.join(root, path)), f"ARCHITECTURE.md names {name}, which matches nothing")
        else:
            # A path from the root, or the end of one (a folder named within its layer's text), or
            # a class named by its folder.
            tail = path.strip("/")
            found = tail in tree or any(t.endswith("/" + tail) for t in tree) or \
                any(t.endswith("/" + tail + ".h") for t in tree)
            check(found, f"ARCHITECTURE.md names {name}, which does not exist")
    elif re.fullmatch(r"[A-Z][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)?", name) or "::" in name:
        for part in re.findall(r"[A-Za-z_][A-Za-z0-9_]*", name):
            check(part in words, f"ARCHITECTURE.md names {name}, but {part} is nowhere in the sources")

# DEVELOPMENT.md: short paragraphs
dev = read("docs/DEVELOPMENT.md")
for p in paragraphs(dev):
    n = len(p.split())
    check(n <= 150, f"DEVELOPMENT.md has a paragraph of {n} words: {p[:60]}...")

for f in failures:
    print("FAIL:", f)
if not failures:
    print("the pages read as described")
sys.exit(1 if failures else 0)
