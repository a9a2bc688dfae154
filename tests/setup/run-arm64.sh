#!/bin/sh
# Builds the drawing code for arm64 and runs it under qemu-user against this machine's build, to
# show that arm64 draws the same pixels and makes the same assets, byte for byte:
#  - the drawing tests (the renderer's pixels against cairo's) and the golden frames pass;
#  - the generated assets (the game's and the engine's pictures, fonts and tables) equal the host's;
#    the sounds are counted apart: Debian's arm64 Vorbis encoder, built with fused multiply-adds,
#    encodes the same samples into other bytes;
#  - scenes_bench's seeded frames digest as the host's, vector and portable code;
#  - the arm64 objects hold no fused multiply-add the compiler contracted.
# The arm64 build is CMake's own cross build (tests/setup/aarch64-linux-gnu.cmake; Release, no
# sanitizers) of the targets platform_tests, game_kit_tests and scenes_bench; the build itself runs
# the arm64 asset generator under qemu. The host build is a Release build of scenes_bench.
# Usage: run-arm64.sh [<build folder>]   (default build/run-arm64; ARM64_JOBS jobs, 3)
#        ARM64_SCENES=whole the whole seeded run of scenes_bench compared (the default; about 3 min
#        under qemu), ARM64_SCENES=<floor>... those floors' first arrivals, ARM64_SCENES=none none.
# Needs, as root: dpkg --add-architecture arm64 && apt-get update && apt-get install
#   g++-aarch64-linux-gnu qemu-user and the arm64 libraries (see docs/DEVELOPMENT.md).
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$src/build/run-arm64}
jobs=${ARM64_JOBS:-3}
scenes=${ARM64_SCENES:-whole}
for tool in aarch64-linux-gnu-g++ aarch64-linux-gnu-objdump qemu-aarch64; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: apt-get install g++-aarch64-linux-gnu qemu-user" >&2; exit 1; }
done
[ -e /lib/ld-linux-aarch64.so.1 ] || { echo "libc6:arm64 is missing: see docs/DEVELOPMENT.md, Other processors" >&2; exit 1; }
for pc in sdl2 cairo gtest; do
    [ -e "/usr/lib/aarch64-linux-gnu/pkgconfig/$pc.pc" ] ||
        { echo "the arm64 libraries are missing ($pc.pc): see docs/DEVELOPMENT.md, Other processors" >&2; exit 1; }
done
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset QEMU_LD_PREFIX
qemu="qemu-aarch64"
mkdir -p "$out"
log="$out/build.log"
: > "$log"

echo "Configuring and building (log: $log)"
cmake -S "$src" -B "$out/arm64" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLV_BENCH=ON \
      -DCMAKE_TOOLCHAIN_FILE="$src/tests/setup/aarch64-linux-gnu.cmake" >> "$log" 2>&1 &&
cmake -S "$src" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLV_BENCH=ON -DGLV_TESTS=OFF >> "$log" 2>&1 &&
cmake --build "$out/host" -j "$jobs" --target scenes_bench >> "$log" 2>&1 &&
cmake --build "$out/arm64" -j "$jobs" --target platform_tests game_kit_tests scenes_bench >> "$log" 2>&1 ||
    { tail -40 "$log" >&2; exit 1; }

failed=0
results=""
result() {  # result <what> <0 when it held> <figures>
    if [ "$2" = 0 ]; then mark=ok; else mark=FAILED; failed=1; fi
    results="$results$(printf '%-6s %s: %s' "$mark" "$1" "$3")
"
}

# The tests, as CTest's RenderPortable and GoldenFrames run them (pixman's portable code for the
# golden frames).
run_tests() {  # run_tests <what> <log> <program> <filter> [<variable=value>...]
    what=$1 log=$out/$2.log program=$3 filter=$4
    shift 4
    echo "Running $program --gtest_filter=$filter under qemu"
    code=0
    (cd "$out/arm64/bin" && env "$@" $qemu "./$program" --gtest_brief=1 "--gtest_filter=$filter") > "$log" 2>&1 || code=$?
    result "$what" "$code" "$(grep -E '^\[  (PASSED|FAILED) ' "$log" | tr -s ' ' | tr '\n' ' ')(log: $log)"
}
# Left out: the test that starts its own program again, which needs binfmt_misc to run under qemu.
run_tests "drawing tests" drawing-tests platform_tests 'Render*:PixelKernelSets.*:TextFieldNative.*:-TextFieldNative.DeviceFontsAreTheConfiguredOnes'
run_tests "golden frames" golden-frames game_kit_tests 'GoldenFrames.*' "PIXMAN_DISABLE=mmx sse2 ssse3 arm-simd arm-neon"

# The generated files, made on each side by its own build.
for generated in game-assets engine/pictures; do
    list=$out/differing-$(echo "$generated" | tr / -).txt
    diff -rq "$out/host/$generated" "$out/arm64/$generated" > "$list" 2>&1 || true
    files=$(find "$out/host/$generated" -type f ! -name '*.ogg' | wc -l)
    differing=$(grep -vc '\.ogg ' "$list" || true)
    [ "$differing" = 0 ] && code=0 || code=1
    result "generated $generated" "$code" "$differing of $files files differ (list: $list)"
done
sounds=$(find "$out/host/game-assets" -name '*.ogg' | wc -l)
results="${results}note   sounds encoded into other bytes by the arm64 encoder: $(grep -c '\.ogg ' "$out/differing-game-assets.txt" || true) of $sounds
"

# The seeded frames' digests: the host's vector code, its portable code, and arm64 under qemu.
if [ "$scenes" != none ]; then
    [ "$scenes" = whole ] && floors="" || floors=$scenes
    for side in vector portable arm64; do
        rm -f "$out/digests-$side.txt"
        case $side in
            vector) bin=$out/host/bin run="" portable="" ;;
            portable) bin=$out/host/bin run="" portable=portable ;;
            arm64) bin=$out/arm64/bin run=$qemu portable="" ;;
        esac
        echo "Running scenes_bench 1${floors:+ $floors} ($side)"
        (cd "$bin" && GLV_SEED=52 MEDIA_NATIVE_KERNELS=$portable MEDIA_NATIVE_FRAME_DIGEST="$out/digests-$side.txt" \
            $run ./scenes_bench 1 $floors) > "$out/scenes-$side.log" 2>&1 || true
    done
    frames=$(wc -l < "$out/digests-vector.txt")
    distinct=$(sort -u "$out/digests-vector.txt" | wc -l)
    for side in portable arm64; do
        code=0
        cmp -s "$out/digests-vector.txt" "$out/digests-$side.txt" || code=1
        [ "$frames" -gt 0 ] || code=1
        result "scenes_bench frames, $side against vector" "$code" \
            "$(wc -l < "$out/digests-$side.txt") frames against $frames ($distinct different)"
    done
fi

# Contracted multiply-adds in the arm64 code of the tree (the libraries linked in are not counted).
fused=$(find "$out/arm64" -name '*.o' -exec aarch64-linux-gnu-objdump -d --no-show-raw-insn {} + |
        grep -cE '[[:space:]](fmadd|fmsub|fnmadd|fnmsub|fmla|fmls)[[:space:]]' || true)
objects=$(find "$out/arm64" -name '*.o' | wc -l)
[ "$fused" = 0 ] && code=0 || code=1
result "fused multiply-adds in the arm64 objects" "$code" "$fused in $objects objects"

printf '\n%s' "$results"
exit $failed
