# Set-up, build, tests and demo in one place. `make test` and `make demo` work on a
# fresh Debian machine: they install what is missing first.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
WIN64_BUILD ?= build-win64
WIN32_BUILD ?= build-win32
JOBS        ?= $(shell nproc)

.PHONY: all deps deps-windows configure build test test-release test-sanitizers test-windows windows demo bench clean

all: build

deps:
	./tools/scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: test-release test-sanitizers test-windows

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests and the plug-ins they load, built with address and undefined-behaviour checks.
test-sanitizers: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_SANITIZE=ON \
	      -DORV_BUILD_BENCH=OFF -DORV_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

deps-windows:
	./tools/scripts/install-deps.sh windows

# The Windows libraries, cross-built with MinGW-w64 for x86-64 and x86. The cross builds run
# the resource generators of the Linux build, so that one comes first.
windows: build deps-windows
	cmake -S . -B $(WIN64_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORV_NATIVE_TOOLS_DIR=$(abspath $(BUILD))
	cmake --build $(WIN64_BUILD) -j $(JOBS)
	cmake -S . -B $(WIN32_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DORV_NATIVE_TOOLS_DIR=$(abspath $(BUILD))
	cmake --build $(WIN32_BUILD) -j $(JOBS)

# The Windows tests under Wine, and the x86 libraries checked as files where Wine has no
# 32-bit half.
test-windows: windows
	ctest --test-dir $(WIN64_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WIN32_BUILD) --output-on-failure -j $(JOBS)

demo: build
	./tools/scripts/demo.sh $(BUILD)

bench: build
	$(BUILD)/bench/orv_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN64_BUILD) $(WIN32_BUILD) out
