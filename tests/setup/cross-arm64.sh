#!/bin/sh
# Compiles every C++ source of the tree (libraries, game, tools, tests, benchmarks) for arm64 with
# Debian's cross compiler, warnings as errors, to show the code builds beyond x86: the tests with
# the flags of `make test` (Debug, sanitizers), everything else with those of `make run` (Release).
# Nothing is linked or run: the arm64 builds of SDL2, cairo and the rest are not installed. Library
# headers come from the host's packages, searched after the cross compiler's own C and C++ headers.
# Usage: cross-arm64.sh [<build folder>]   (default build/cross-arm64; CROSS_JOBS jobs, 3;
#        CROSS_ONLY=<folder of the tree> compiles only the sources under it)
# Needs: apt-get install g++-aarch64-linux-gnu
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$src/build/cross-arm64}
cxx=aarch64-linux-gnu-g++
command -v "$cxx" > /dev/null || { echo "$cxx is missing; install it with: apt-get install g++-aarch64-linux-gnu" >&2; exit 1; }

# Two host configurations for the compile commands: a source a command, no precompiled header.
# The folder made absolute: each source compiles in its own build folder.
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake -S "$src" -B "$out/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLV_TESTS=OFF -DGLV_BENCH=ON \
      -DGLV_UNITY=OFF -DGLV_PCH=OFF -DGLV_WERROR=ON > "$out/configure.log" 2>&1 &&
cmake -S "$src" -B "$out/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLV_SANITIZE=ON \
      -DGLV_UNITY=OFF -DGLV_PCH=OFF -DGLV_WERROR=ON >> "$out/configure.log" 2>&1 ||
    { cat "$out/configure.log" >&2; exit 1; }

exec python3 - "$src" "$out" "$cxx" "${CROSS_JOBS:-3}" "${CROSS_ONLY:-}" <<'PY'
import concurrent.futures, json, os, re, shlex, subprocess, sys

src, out, cxx, jobs, only = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5].strip("/")
objects = os.path.join(out, "arm64")
os.makedirs(objects, exist_ok=True)
host_dirs = ("/usr/include", "/usr/include/x86_64-linux-gnu")


def command(entry, index):
    args = shlex.split(entry["command"])[1:]
    cross = [cxx]
    i = 0
    while i < len(args):
        a = args[i]
        if a == "-o":
            i += 2
            continue
        # The host's system folders would shadow the cross compiler's C library: searched last.
        if a in ("-I", "-isystem") and args[i + 1] in host_dirs:
            cross += ["-idirafter", args[i + 1]]
            i += 2
            continue
        if a.startswith("-I") and a[2:] in host_dirs:
            cross += ["-idirafter", a[2:]]
            i += 1
            continue
        cross.append(a)
        i += 1
    # SDL's configuration header is the x86 package's: its x86 intrinsics header left out. GCC's
    # note that passing some pairs by value changed in GCC 10.1 is of no concern to a program built
    # by one compiler.
    cross += ["-DSDL_DISABLE_IMMINTRIN_H", "-Wno-psabi", "-idirafter", "/usr/include", "-idirafter", "/usr/include/x86_64-linux-gnu",
              "-o", os.path.join(objects, f"{index}.o")]
    return cross


def compilable(path, config):
    """The tests' sources from the test configuration, the others' from the release one; generated
    sources (the release configuration's) when what they take in exists (embedded files)."""
    if path.startswith(f"{src}/tests/") != (config == "test"):
        return False
    # What CMake compiles on x86 alone (MEDIA_PROCESSOR_SOURCES, platform/CMakeLists.txt).
    if path == f"{src}/platform/media/native/PixelKernelsX86.cpp":
        return False
    if only:
        return path.startswith(f"{src}/{only}/")
    if not path.startswith(out + "/"):
        return path.startswith(src + "/")
    if config == "test":
        return False
    with open(path, encoding="utf-8", errors="replace") as f:
        return all(os.path.exists(p) for p in re.findall(r'\.incbin "([^"]+)"', f.read()))


entries, skipped = [], 0
for config in ("release", "test"):
    listed = json.load(open(os.path.join(out, config, "compile_commands.json")))
    taken = [e for e in listed if compilable(e["file"], config)]
    entries += taken
    skipped += len([e for e in listed if e["file"].startswith(src + "/tests/") == (config == "test")]) - len(taken)


def run(job):
    index, entry = job
    p = subprocess.run(command(entry, index), cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], p.returncode, p.stderr


failed = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for path, code, err in pool.map(run, enumerate(entries)):
        if code != 0 or err.strip():
            failed += 1
            print(f"== {os.path.relpath(path, src)}\n{err}", end="")
arch = subprocess.run(["aarch64-linux-gnu-objdump", "-f", os.path.join(objects, "0.o")], capture_output=True,
                      text=True).stdout
print(f"{len(entries) - failed} of {len(entries)} sources compiled for arm64 ({skipped} left out); "
      f"{'aarch64 objects' if 'aarch64' in arch else 'objects of an unexpected kind'} in {objects}")
sys.exit(1 if failed or "aarch64" not in arch else 0)
PY
