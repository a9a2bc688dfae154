#!/bin/sh
# Start-up like with like: the game against minimal_sdl, each at its first presented frame and at
# its sixth (the game's title comes up on its sixth update at the earliest), in wall time and in
# the process's CPU time (medians of RUNS interleaved runs on one core) and in instructions
# (callgrind, one run each, which the load does not change).
#
#   bench/startup/compare-startup.sh build/release/bin [RUNS] [CORE]
set -eu
bin=$(cd "$1" && pwd)
runs=${2:-7}
core=${3:-2}
probe=$bin/libfirst_frame_probe.so
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$data

# The probe's line for one run of program $1 to frame $2.
probe() {
    FIRST_FRAME_PROBE_FRAMES=$2 LD_PRELOAD=$probe taskset -c "$core" "$bin/$1" 2>&1 >/dev/null |
        grep '^first-frame-probe:'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for program in minimal_sdl glintvault2; do
    for frame in 1 6; do : >"$data/$program-$frame.ms" && : >"$data/$program-$frame.cpu"; done
done
i=0
while [ "$i" -lt "$runs" ]; do
    for frame in 1 6; do
        for program in minimal_sdl glintvault2; do
            line=$(probe "$program" "$frame")
            echo "$line" | sed 's/.* ms=\([0-9.]*\).*/\1/' >>"$data/$program-$frame.ms"
            echo "$line" | sed 's/.* cpu_ms=\([0-9.]*\).*/\1/' >>"$data/$program-$frame.cpu"
        done
    done
    i=$((i + 1))
done

# Instructions to frame $2 of program $1, in millions.
instructions() {
    FIRST_FRAME_PROBE_FRAMES=$2 LD_PRELOAD=$probe valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$bin/$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | awk '{ printf "%.1f", $1 / 1e6 }'
}

printf '| | first frame: wall | CPU | instructions | frame 6: wall | CPU | instructions |\n'
printf '|---|---|---|---|---|---|---|\n'
for program in minimal_sdl glintvault2; do
    printf '| `%s` | %s ms | %s ms | %s M | %s ms | %s ms | %s M |\n' "$program" \
        "$(median <"$data/$program-1.ms")" "$(median <"$data/$program-1.cpu")" "$(instructions "$program" 1)" \
        "$(median <"$data/$program-6.ms")" "$(median <"$data/$program-6.cpu")" "$(instructions "$program" 6)"
done
