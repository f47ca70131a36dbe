# Set-up, build, tests and demo in one place. `make test` and `make demo` work on a
# fresh Debian machine: they install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build test test-release test-sanitizers demo bench clean

all: build

deps:
	./tools/scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: test-release test-sanitizers

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests and the plug-ins they load, built with address and undefined-behaviour checks.
test-sanitizers: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_SANITIZE=ON \
	      -DORV_BUILD_BENCH=OFF -DORV_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

demo: build
	./tools/scripts/demo.sh $(BUILD)

bench: build
	$(BUILD)/bench/orv_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) out
