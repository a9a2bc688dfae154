# The two set-up commands: `make run` and `make test`. `make fuzz` is a developer's tool.
DEPS := cmake g++ make pkg-config lld libsdl2-dev libcairo2-dev libpng-dev libfreetype-dev libvorbis-dev zlib1g-dev \
        liblzma-dev libpugixml-dev libpcre2-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
        fonts-dejavu-core fonts-dejavu-extra python3 libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libcurl4-openssl-dev \
        locales
# Only for `make fuzz`: clang and its libFuzzer runtime.
FUZZ_DEPS := clang libclang-rt-dev
# Each fuzz target with its seed corpus.
FUZZ_TARGETS := unserializer_fuzz:tests/fuzz/corpus map_reader_fuzz:tests/fuzz/corpus-maps
FUZZ_SECONDS ?= 60
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test deps build-release build-test fuzz bench-scenes

run: deps build-release
	./build/release/bin/glintvault2

test: deps build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

build-release:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGLV_TESTS=OFF
	cmake --build build/release -j $(JOBS)

build-test:
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGLV_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

# The real game's scenes measured on one core (BENCH_CORE), the median of BENCH_RUNS runs, each a
# process of its own (see docs/BENCHMARKS.md).
BENCH_CORE ?= 2
BENCH_RUNS ?= 4
bench-scenes:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGLV_BENCH=ON -DGLV_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target scenes_bench
	cd build/bench/bin && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy taskset -c $(BENCH_CORE) ./scenes_bench $(BENCH_RUNS)

# Installs the Debian packages of $(1) that are missing.
install-missing = missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

deps:
	@$(call install-missing,$(DEPS))

# A developer's tool, not part of the set-up: builds the libFuzzer programs with clang in
# build/fuzz and runs each for FUZZ_SECONDS seconds on its seed corpus. What a run adds to the
# corpus stays in build/fuzz/corpus/<target>; a failing input lands in build/fuzz/findings/<target>/.
fuzz: deps
	@$(call install-missing,$(FUZZ_DEPS))
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	      -DGLV_FUZZ=ON -DGLV_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),$(firstword $(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
	  name=$${t%%:*}; seeds=$${t#*:}; \
	  mkdir -p build/fuzz/corpus/$$name build/fuzz/findings/$$name; \
	  echo "== $$name, $(FUZZ_SECONDS) s"; \
	  build/fuzz/bin/$$name build/fuzz/corpus/$$name $$seeds -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -artifact_prefix=build/fuzz/findings/$$name/ -print_final_stats=1; \
	done
