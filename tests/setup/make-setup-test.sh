#!/bin/sh
# The Makefile's set-up commands over stand-ins for dpkg-query, apt-get, sudo, id, cmake, ctest and
# the game: which packages each command installs and how, what a user without root or sudo is
# told, and that a build folder is configured once.
# Usage: make-setup-test.sh <source folder>
set -u
# Run from CI's `make test GLV_WERROR=ON`, the outer make's variables reach this one through the
# environment: each case sets its own.
unset MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES GLV_WERROR
src=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fakes=$work/fakes
log=$work/log
mkdir -p "$fakes"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Installed: every package but those in $MISSING ("all" for none installed).
cat > "$fakes/dpkg-query" <<'FAKE'
#!/bin/sh
shift 2
for p in "$@"; do
  case " $MISSING " in *" $p "*|*" all "*) echo "dpkg-query: no packages found matching $p" >&2 ;; *) printf '|%s=install ok installed|' "$p" ;; esac
done
FAKE
cat > "$fakes/id" <<'FAKE'
#!/bin/sh
echo "$FAKE_UID"
FAKE
cat > "$fakes/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $*" >> "$LOG"
FAKE
cat > "$fakes/sudo" <<'FAKE'
#!/bin/sh
printf 'sudo ' >> "$LOG"
"$@"
FAKE
cat > "$fakes/ctest" <<'FAKE'
#!/bin/sh
echo "ctest" >> "$LOG"
FAKE
# Configuring makes the folder (and fails with $CONFIGURE_FAILS); building writes a game that logs.
cat > "$fakes/cmake" <<'FAKE'
#!/bin/sh
if [ "$1" = --build ]; then
  echo "build ${2##*/}" >> "$LOG"
  /bin/mkdir -p "$2/bin"
  printf '#!/bin/sh\necho game >> "$LOG"\n' > "$2/bin/glintvault2"
  /bin/chmod +x "$2/bin/glintvault2"
  exit 0
fi
# A -DGLV_WERROR=<v> and a -DCMAKE_CXX_COMPILER=<c> are logged and kept in the folder's cache with
# the generator (the compiler as CMake keeps it, the default one when none is given). As CMake, it
# refuses another compiler than the one in the folder's cache.
werror="" cxx=""
for a in "$@"; do
  case "$a" in -DGLV_WERROR=*) werror=${a#-DGLV_WERROR=} ;; -DCMAKE_CXX_COMPILER=*) cxx=${a#-DCMAKE_CXX_COMPILER=} ;; esac
done
echo "configure ${4##*/}${cxx:+ cxx=$cxx}${werror:+ werror=$werror}" >> "$LOG"
kept="CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/c++"
if [ -n "$cxx" ]; then
  kept="CMAKE_CXX_COMPILER:STRING=/usr/bin/$cxx"
  if [ -f "$4/CMakeCache.txt" ] && ! /bin/grep -qxF "$kept" "$4/CMakeCache.txt"; then
    echo "configure over another compiler" >> "$LOG"
    exit 1
  fi
elif [ -f "$4/CMakeCache.txt" ]; then
  kept=$(/bin/grep '^CMAKE_CXX_COMPILER:' "$4/CMakeCache.txt")
fi
generator=""
[ "$5" = -G ] && generator="CMAKE_GENERATOR:INTERNAL=$6"
[ -z "$generator" ] && [ -f "$4/CMakeCache.txt" ] && generator=$(/bin/grep '^CMAKE_GENERATOR:' "$4/CMakeCache.txt")
/bin/mkdir -p "$4"
printf '%s\n%s\n' "$kept" "$generator" > "$4/CMakeCache.txt"
[ -n "$werror" ] && echo "GLV_WERROR:BOOL=$werror" >> "$4/CMakeCache.txt"
[ -z "${CONFIGURE_FAILS:-}" ]
FAKE
chmod +x "$fakes"/*
# The real grep and rm, which the Makefile reads and clears build folders with.
for f in grep rm; do ln -s "$(command -v $f)" "$fakes/$f"; done
# The same without sudo.
nosudo=$work/nosudo
mkdir -p "$nosudo"
for f in dpkg-query id apt-get ctest cmake grep rm; do ln -s "$fakes/$f" "$nosudo/$f"; done

make=$(command -v make)
# run_make <path> <uid> <missing> <target> [<make argument>...]: make's status; its output in
# $work/out. $GLV_WERROR, when set, is passed in make's environment.
run_make() {
  p=$1 uid=$2 missing=$3
  shift 3
  env -i PATH="$p" FAKE_UID="$uid" MISSING="$missing" LOG="$log" CONFIGURE_FAILS="${CONFIGURE_FAILS:-}" \
    ${GLV_WERROR:+GLV_WERROR="$GLV_WERROR"} \
    "$make" -s --no-print-directory -C "$src" BUILD_DIR="$work/build" "$@" > "$work/out" 2>&1
}
expect_log() {
  got=$(cat "$log" 2>/dev/null | tr '\n' ';')
  [ "$got" = "$2" ] || fail "$1: ran '$got', expected '$2'"
  : > "$log"
}

# A first run configures, builds and starts the game; a second one only builds and starts it.
run_make "$fakes" 0 "" run || fail "first run: $(cat "$work/out")"
expect_log "first run" "configure release;build release;game;"
run_make "$fakes" 0 "" run || fail "second run: $(cat "$work/out")"
expect_log "second run" "build release;game;"

# A failed configuration is tried again by the next run.
rm -rf "$work/build"
CONFIGURE_FAILS=1 run_make "$fakes" 0 "" run && fail "a failed configuration went on"
expect_log "failed configuration" "configure release;"
run_make "$fakes" 0 "" run || fail "run after a failed configuration: $(cat "$work/out")"
expect_log "run after a failed configuration" "configure release;build release;game;"

# A configured build folder is not checked again: the packages were there when it was made.
run_make "$fakes" 0 "libsdl2-dev" run || fail "a second run: $(cat "$work/out")"
expect_log "a second run" "build release;game;"

# Playing installs nothing of what only the tests use; testing installs just that.
rm -rf "$work/build"
run_make "$fakes" 0 "libgtest-dev python3" run || fail "run without the test tools: $(cat "$work/out")"
expect_log "run without the test tools" "configure release;build release;game;"
run_make "$fakes" 0 "libgtest-dev python3" test || fail "test: $(cat "$work/out")"
expect_log "test" "apt-get update -qq;apt-get install -y -qq --no-install-recommends libgtest-dev python3;configure test cxx=clang++;build test;ctest;"

# CI's build fails on a warning: GLV_WERROR reaches the test build's configuration, and a folder
# configured without it is configured again once; the game's build never takes it, even from the
# environment.
rm -rf "$work/build"
run_make "$fakes" 0 "" test GLV_WERROR=ON || fail "test with GLV_WERROR: $(cat "$work/out")"
expect_log "test with GLV_WERROR" "configure test cxx=clang++ werror=ON;build test;ctest;"
run_make "$fakes" 0 "" test GLV_WERROR=ON || fail "test with GLV_WERROR again: $(cat "$work/out")"
expect_log "test with GLV_WERROR again" "build test;ctest;"
rm -rf "$work/build"
run_make "$fakes" 0 "" test || fail "test: $(cat "$work/out")"
run_make "$fakes" 0 "" test GLV_WERROR=ON || fail "test with GLV_WERROR later: $(cat "$work/out")"
expect_log "test with GLV_WERROR later" "configure test cxx=clang++;build test;ctest;configure test werror=ON;build test;ctest;"
GLV_WERROR=ON run_make "$fakes" 0 "" run || fail "run with GLV_WERROR: $(cat "$work/out")"
expect_log "run with GLV_WERROR" "configure release;build release;game;"

# The tests build with clang, the game with the default compiler. A test folder that an older
# checkout configured with another compiler is configured anew once, its cache gone first (CMake
# refuses a change of compiler); the game's folder is left as it is.
rm -rf "$work/build"
mkdir -p "$work/build/test/CMakeFiles"
printf 'CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/c++\nCMAKE_GENERATOR:INTERNAL=Ninja\n' > "$work/build/test/CMakeCache.txt"
: > "$work/build/test/.configured"
run_make "$fakes" 0 "" test || fail "test over a GCC folder: $(cat "$work/out")"
expect_log "test over a GCC folder" "configure test cxx=clang++;build test;ctest;"
[ -d "$work/build/test/CMakeFiles" ] && fail "the GCC folder's CMakeFiles were kept"
run_make "$fakes" 0 "" test || fail "test again: $(cat "$work/out")"
expect_log "test again" "build test;ctest;"
run_make "$fakes" 0 "" run || fail "run beside the clang folder: $(cat "$work/out")"
expect_log "run beside the clang folder" "configure release;build release;game;"
run_make "$fakes" 0 "" run || fail "run again: $(cat "$work/out")"
expect_log "run again" "build release;game;"

# Every package: a player's list holds no test tool; neither list holds what nothing uses.
run_make "$fakes" 0 all deps-run || fail "deps-run: $(cat "$work/out")"
players=$(grep "install" "$log")
for p in libgtest-dev libgmock-dev libbenchmark-dev python3 locales clang libclang-rt-dev libpcre2-dev; do
  case "$players " in *" $p "*) fail "make run installs $p" ;; esac
done
case "$players " in *" libsdl2-dev "*) ;; *) fail "make run does not install libsdl2-dev: $players" ;; esac
: > "$log"
run_make "$fakes" 0 all deps-test || fail "deps-test: $(cat "$work/out")"
testers="$(cat "$log") "
case "$testers" in *" libpcre2-dev "*) fail "make test installs libpcre2-dev" ;; esac
# The test build's compiler and its sanitizer runtimes (which clang's package only recommends).
for p in clang libclang-rt-dev; do
  case "$testers" in *" $p "*) ;; *) fail "make test does not install $p: $testers" ;; esac
done
: > "$log"

# Not root: through sudo when there is one; without it, one line naming the packages and the
# command to run as root, and nothing built.
rm -rf "$work/build"
run_make "$fakes" 1000 "libsdl2-dev" run || fail "run through sudo: $(cat "$work/out")"
expect_log "run through sudo" "sudo apt-get update -qq;sudo apt-get install -y -qq --no-install-recommends libsdl2-dev;configure release;build release;game;"
rm -rf "$work/build"
run_make "$nosudo" 1000 "libsdl2-dev libpng-dev" run && fail "a run without the packages went on"
expect_log "run without sudo" ""
# Besides make's own note of the failed step.
said=$(grep -v '^make: \*\*\*' "$work/out")
[ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || fail "without sudo, more than one line: $said"
case "$said" in
  *"libsdl2-dev libpng-dev"*"apt-get install libsdl2-dev libpng-dev"*) ;;
  *) fail "without sudo: '$said'" ;;
esac

[ "$failures" = 0 ] && echo "all set-up checks passed"
exit "$failures"
