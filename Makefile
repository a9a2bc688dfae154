# The two set-up commands: `make run` and `make test`. `make fuzz` is a developer's tool.
# What building and playing need.
RUN_DEPS := cmake g++ make pkg-config lld libsdl2-dev libcairo2-dev libpng-dev libfreetype-dev libfontconfig-dev \
            libvorbis-dev zlib1g-dev liblzma-dev libpugixml-dev libstb-dev nlohmann-json3-dev fonts-dejavu-core \
            fonts-dejavu-extra libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libcurl4-openssl-dev ninja-build
# What testing adds: the test framework, python3 for the table checks, locales for the number
# formats, the benchmark library of bench/, and clang with its sanitizer runtimes (the test build's
# compiler; `make fuzz` uses its libFuzzer runtime too).
TEST_DEPS := libgtest-dev libgmock-dev libbenchmark-dev python3 locales clang libclang-rt-dev
# The sanitized test build's compiler: clang compiles its unoptimised, instrumented code in under
# half GCC's time. The game's own build (`make run`) keeps the system's default compiler.
TEST_CC := clang
TEST_CXX := clang++
# Non-empty when the folder $(1) holds a configuration whose C++ compiler is not $(2). Read as make
# reads this file (so before the rules that use it): the folder's mark of a finished configuration
# is then remade.
other-compiler = $(if $(wildcard $(1)/CMakeCache.txt),$(if $(filter CMAKE_CXX_COMPILER:%/$(2) CMAKE_CXX_COMPILER:%=$(2),\
	  $(file <$(1)/CMakeCache.txt)),,yes))
# Each fuzz target with its seed corpus.
FUZZ_TARGETS := unserializer_fuzz:tests/fuzz/corpus map_reader_fuzz:tests/fuzz/corpus-maps \
                input_tape_fuzz:tests/fuzz/corpus-tapes user_stats_fuzz:tests/fuzz/corpus-user-stats \
                save_loader_fuzz:tests/fuzz/corpus-saves
FUZZ_SECONDS ?= 60
# Seconds after which one input counts as hanging: it is kept as a finding and the run goes on.
FUZZ_TIMEOUT ?= 60
JOBS := $(shell nproc 2>/dev/null || echo 2)
# The fuzz build's jobs: at most four, whatever the machine.
FUZZ_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 4 ] && n=4; echo $$n)
BUILD_DIR ?= build
# CI's `make test GLV_WERROR=ON`: the test build fails on any compiler warning. Given, it also
# reconfigures a test build folder configured without it; `make run` never takes it.
GLV_WERROR ?=

.PHONY: run test deps-run deps-test build-release build-test fuzz bench-scenes bench-sizes whole-play play-digests loaded-plays test-times scale-pictures FORCE

run: build-release
	$(BUILD_DIR)/release/bin/glintvault2

test: build-test
	cd $(BUILD_DIR)/test && ctest --output-on-failure -j $(JOBS)

# A build folder is configured once, after the packages are checked (the mark is written when the
# configuration succeeded); later builds re-run the configuration themselves when a build file
# changed, and a second `make run` with nothing changed goes straight to the game.
build-release: $(BUILD_DIR)/release/.configured
	cmake --build $(BUILD_DIR)/release -j $(JOBS)

build-test: $(BUILD_DIR)/test/.configured
	$(if $(GLV_WERROR),$(if $(filter GLV_WERROR:BOOL=$(GLV_WERROR),$(file <$(BUILD_DIR)/test/CMakeCache.txt)),,\
	  cmake -S . -B $(BUILD_DIR)/test -DGLV_WERROR=$(GLV_WERROR)))
	cmake --build $(BUILD_DIR)/test -j $(JOBS)

# The real game's scenes measured on one core (BENCH_CORE), the median of BENCH_RUNS runs, each a
# process of its own, in a WINDOW of that size with the GUI (interface) large or small (see
# docs/BENCHMARKS.md).
BENCH_CORE ?= 2
BENCH_RUNS ?= 4
WINDOW ?= 960x540
GUI ?= large
define build-scenes-bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGLV_BENCH=ON -DGLV_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target scenes_bench
endef
bench-scenes: deps-test
	$(build-scenes-bench)
	cd build/bench/bin && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SCENES_BENCH_WINDOW=$(WINDOW) SCENES_BENCH_GUI=$(GUI) \
	  taskset -c $(BENCH_CORE) ./scenes_bench $(BENCH_RUNS)

# The scenes at every screen size (BENCH_RUNS runs each, on BENCH_CORE): the table of
# docs/BENCHMARKS.md between its bench-sizes marks, each size against 960x540.
bench-sizes: deps-test
	$(build-scenes-bench)
	python3 tools/timing/bench-sizes.py build/bench/bin/scenes_bench --core $(BENCH_CORE) --runs $(BENCH_RUNS) \
	  --doc docs/BENCHMARKS.md
	python3 tools/timing/bench-sizes.py build/bench/bin/scenes_bench --core $(BENCH_CORE) --runs $(BENCH_RUNS) \
	  --doc docs/BENCHMARKS.md --present upload

# The whole game's random play over many seeds (docs/TESTING.md), in a release build of the plays
# of its own: SEEDS seeds from FIRST, FRAMES frames each, PLAY_JOBS at a time. Each seed prints a
# line; a failure prints its state and the command that replays it.
SEEDS ?= 200
FIRST ?= 1
FRAMES ?= 20000
PLAY_JOBS ?= 1
# The window and interface each seed starts with (the game's own size, large, when empty) and the
# frame check (1: every frame drawn whole again and compared).
PLAY_WINDOW ?=
PLAY_GUI ?=
FRAME_CHECK ?=
# The release build of the plays both runs use.
define build-whole-play
	@$(call forget-other-generator,$(BUILD_DIR)/whole-play)
	cmake -S . -B $(BUILD_DIR)/whole-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLV_TESTS=ON
	cmake --build $(BUILD_DIR)/whole-play -j $(JOBS) --target game_kit_tests
endef
whole-play: deps-test
	$(build-whole-play)
	cd $(BUILD_DIR)/whole-play/bin && GLV_WHOLE_PLAY_SEEDS=$(SEEDS) GLV_WHOLE_PLAY_FIRST=$(FIRST) \
	  GLV_WHOLE_PLAY_FRAMES=$(FRAMES) GLV_WHOLE_PLAY_JOBS=$(PLAY_JOBS) GLV_WHOLE_PLAY_WINDOW=$(PLAY_WINDOW) \
	  GLV_WHOLE_PLAY_GUI=$(PLAY_GUI) GLV_WHOLE_PLAY_FRAME_CHECK=$(FRAME_CHECK) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ./game_kit_tests --gtest_filter='WholeGamePlay.*'

# The random play over DIGEST_SEEDS seeds from FIRST, DIGEST_FRAMES frames each, DIGEST_JOBS at a
# time, played plainly and beside busy cores, each frame's digest compared between the passes
# (docs/TESTING.md); PASSES, TEST_CORES, LOAD_CORES, SHARED narrow it.
DIGEST_SEEDS ?= 300
DIGEST_FRAMES ?= 4000
DIGEST_JOBS ?= 2
play-digests: deps-test
	$(build-whole-play)
	SEEDS=$(DIGEST_SEEDS) FIRST=$(FIRST) FRAMES=$(DIGEST_FRAMES) PLAY_JOBS=$(DIGEST_JOBS) \
	  tests/game/play-digests.sh $(BUILD_DIR)/whole-play

# The game's plays (the suites of game_kit_tests) run RUNS times on two cores while busy loops
# hold the other cores, each run with a seed of its own; every failure is named with the seed that
# replays it (docs/TESTING.md). FIRST_SEED, TEST_CORES, LOAD_CORES, PLAYS narrow it.
RUNS ?= 3
loaded-plays: build-test
	RUNS=$(RUNS) tests/game/loaded-plays.sh $(BUILD_DIR)/test

# Where a big screen's frame, drawn at the game's size and enlarged, parts from the frame drawn at
# the screen's size (docs/ARCHITECTURE.md, Drawing): the worst frame of each size, in town and on
# the way to floor 1, cut where they part most, as docs/pictures/big-screen-<where>-<size>.png.
SCALE_PICTURES = $(abspath $(BUILD_DIR)/test/scale-pictures)
scale-pictures: build-test
	rm -rf $(SCALE_PICTURES) && mkdir -p $(SCALE_PICTURES)
	cd $(BUILD_DIR)/test/bin && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  MEDIA_NATIVE_SCALE_PICTURES=$(SCALE_PICTURES)/town ./game_kit_tests --gtest_filter='BigScreen.*'
	cd $(BUILD_DIR)/test/bin && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MEDIA_NATIVE_SCALE_CHECK=/dev/null \
	  MEDIA_NATIVE_SCALE_PICTURES=$(SCALE_PICTURES)/floor \
	  ./game_kit_tests --gtest_filter='GoldenFrames.TheTitleAndFloorOneDrawAsRecordedOnBigScreens'
	for marked in $(SCALE_PICTURES)/*-differing.png; do \
	  part=$${marked%-differing.png}; \
	  python3 tools/sidebyside/side_by_side.py docs/pictures/big-screen-$$(basename $$part).png \
	    $$part-whole.png $$part-enlarged.png $$marked || exit 1; \
	done

# Where `make test`'s time goes, from the test build's records (Ninja's log, CTest's log of its last
# run) and the PROFILE slowest plays played once more under perf: the table of docs/TESTING.md;
# CTest's seconds become the entries' costs (tests/test-costs.txt).
PROFILE ?= 5
test-times:
	python3 tools/timing/test-times.py $(BUILD_DIR)/test --doc docs/TESTING.md --costs tests/test-costs.txt \
	  --profile $(PROFILE)

$(BUILD_DIR)/release/.configured:
	@$(call install-missing,$(RUN_DEPS))
	@$(call forget-other-generator,$(BUILD_DIR)/release)
	cmake -S . -B $(BUILD_DIR)/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLV_TESTS=OFF && : > $@

# A test build folder configured with another compiler (an older checkout's GCC) is configured
# anew: CMake keeps the compiler a folder was first configured with.
$(BUILD_DIR)/test/.configured: $(if $(call other-compiler,$(BUILD_DIR)/test,$(TEST_CXX)),FORCE)
	@$(call install-missing,$(RUN_DEPS) $(TEST_DEPS))
	@$(call forget-other-generator,$(BUILD_DIR)/test)
	@$(call forget-other-compiler,$(BUILD_DIR)/test,$(TEST_CXX))
	cmake -S . -B $(BUILD_DIR)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLV_SANITIZE=ON \
	      -DCMAKE_C_COMPILER=$(TEST_CC) -DCMAKE_CXX_COMPILER=$(TEST_CXX) \
	      $(if $(GLV_WERROR),-DGLV_WERROR=$(GLV_WERROR)) && : > $@

FORCE:

# Build folders are Ninja's: its check of a build with nothing to do takes a tenth of a second. A
# folder an older checkout configured for another generator loses that configuration first.
forget-other-generator = if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
	  rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; fi
# A configuration of another compiler (other-compiler, above) is dropped as one of another
# generator is.
forget-other-compiler = $(if $(call other-compiler,$(1),$(2)),rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles,:)

# Installs the Debian packages of $(1) that are missing: as root directly, else through sudo;
# without sudo it names them and the line to run as root, and fails.
install-missing = installed=$$(dpkg-query -W -f='|$${Package}=$${Status}|' $(1) 2>/dev/null); missing=""; \
	for p in $(1); do \
	  case "$$installed" in *"|$$p=install ok installed|"*) ;; *) missing="$$missing $$p" ;; esac; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null 2>&1; then sudo=sudo; \
	  else echo "Missing packages:$$missing; install them as root with: apt-get install$$missing" >&2; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing; \
	fi

deps-run:
	@$(call install-missing,$(RUN_DEPS))

deps-test:
	@$(call install-missing,$(RUN_DEPS) $(TEST_DEPS))

# A developer's tool, not part of the set-up: builds the libFuzzer programs with clang in
# build/fuzz and runs each for FUZZ_SECONDS seconds on its seed corpus. What a run adds to the
# corpus stays in build/fuzz/corpus/<target>; a failing input lands in build/fuzz/findings/<target>/.
# Each runs in libFuzzer's fork mode with one worker, so an input slower than FUZZ_TIMEOUT
# (as any may be on a loaded machine) is kept as a finding without ending the run; a crash, a
# sanitizer report or running out of memory ends it.
fuzz: deps-test
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	      -DGLV_FUZZ=ON -DGLV_TESTS=OFF
	cmake --build build/fuzz -j $(FUZZ_JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(firstword $(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; seeds=$${t#*:}; \
	  mkdir -p build/fuzz/corpus/$$name build/fuzz/findings/$$name; \
	  echo "== $$name, $(FUZZ_SECONDS) s"; \
	  build/fuzz/bin/$$name build/fuzz/corpus/$$name $$seeds -max_total_time=$(FUZZ_SECONDS) \
	    -fork=1 -timeout=$(FUZZ_TIMEOUT) -ignore_timeouts=1 -ignore_ooms=0 -ignore_crashes=0 \
	    -artifact_prefix=build/fuzz/findings/$$name/ -print_final_stats=1; \
	done
