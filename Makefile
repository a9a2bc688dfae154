# The two set-up commands: `make run` and `make test`. `make fuzz` is a developer's tool.
DEPS := cmake g++ make pkg-config lld libsdl2-dev libcairo2-dev libpng-dev libfreetype-dev libvorbis-dev zlib1g-dev \
        liblzma-dev libpugixml-dev libpcre2-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
        fonts-dejavu-core fonts-dejavu-extra python3 libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libcurl4-openssl-dev \
        locales
# Only for `make fuzz`: clang and its libFuzzer runtime.
FUZZ_DEPS := clang libclang-rt-dev
# Each fuzz target with its seed corpus.
FUZZ_TARGETS := unserializer_fuzz:tests/fuzz/corpus map_reader_fuzz:tests/fuzz/corpus-maps \
                input_tape_fuzz:tests/fuzz/corpus-tapes user_stats_fuzz:tests/fuzz/corpus-user-stats
FUZZ_SECONDS ?= 60
# Seconds after which one input counts as hanging: it is kept as a finding and the run goes on.
FUZZ_TIMEOUT ?= 60
JOBS := $(shell nproc 2>/dev/null || echo 2)
# The fuzz build's jobs: at most four, whatever the machine.
FUZZ_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 4 ] && n=4; echo $$n)
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test deps build-release build-test fuzz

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
# Each runs in libFuzzer's fork mode with one worker, so an input slower than FUZZ_TIMEOUT
# (as any may be on a loaded machine) is kept as a finding without ending the run; a crash, a
# sanitizer report or running out of memory ends it.
fuzz: deps
	@$(call install-missing,$(FUZZ_DEPS))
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
