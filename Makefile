# Set-up, build, tests and demo in one place. `make test` and `make demo` work on a
# fresh Debian machine: they install what is missing first.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
WIN64_BUILD ?= build-win64
WIN32_BUILD ?= build-win32
FUZZ_BUILD  ?= build-fuzz
JOBS        ?= $(shell nproc)
# Seconds per target of `make fuzz-long`; simulated seconds per instance of `make soak-long`.
FUZZ_SECONDS ?= 900
SOAK_SECONDS ?= 3600
FUZZ_TARGETS = chunk preset_file value_text factory_cell host_sequence
# `make install` puts the plug-ins and orvfx under PREFIX (DESTDIR honoured); `make dist`
# writes the release files into DIST.
PREFIX      ?= /usr/local
DIST        ?= dist
# What every install put in place, for `make uninstall`.
INSTALLED    = $(BUILD)/orv-installed-files.txt

.PHONY: all deps deps-windows configure build test test-release test-sanitizers test-windows windows demo bench clean \
        fuzz-build test-fuzz fuzz-long soak-long install install-user uninstall dist test-windows-x86 test-hosts

all: build

deps:
	./tools/scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: test-release test-sanitizers test-fuzz test-windows

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests and the plug-ins they load, built with address and undefined-behaviour checks.
test-sanitizers: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_SANITIZE=ON \
	      -DORV_BUILD_BENCH=OFF -DORV_BUILD_TOOLS=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang and libFuzzer under address and undefined-behaviour
# checks (the plug-ins they load too); CTest runs each one for a few seconds.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	      -DCMAKE_CXX_COMPILER=clang++ -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_TOOLS=OFF -DORV_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, one after another, growing the corpora in $(FUZZ_BUILD).
fuzz-long: fuzz-build
	for t in $(FUZZ_TARGETS); do ./tests/fuzz/run_fuzzer.sh $(FUZZ_BUILD) $$t $(FUZZ_SECONDS) || exit 1; done

# The session of 64 instances for SOAK_SECONDS of simulated audio each.
soak-long: build
	ORV_SOAK_SECONDS=$(SOAK_SECONDS) $(BUILD)/tests/soak/soak_tests

# The LV2 builds in Ardour 7, headless (a few minutes, so not part of `make test`), and the
# editors in jalv (also part of `make test`).
test-hosts: build
	./tools/scripts/install-deps.sh hosts
	./tests/lv2/ardour/run_ardour_test.sh $(BUILD)
	ctest --test-dir $(BUILD) -R lv2_jalv_tests --output-on-failure

deps-windows:
	./tools/scripts/install-deps.sh windows

# The Windows libraries, cross-built with MinGW-w64 for x86-64 and x86. The cross builds run
# the resource generators of the Linux build, so that one comes first.
windows: build deps-windows
	cmake -S . -B $(WIN64_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DORV_NATIVE_TOOLS_DIR=$(abspath $(BUILD)) \
	      -DORV_WIN32_BUILD_DIR=$(abspath $(WIN32_BUILD))
	cmake --build $(WIN64_BUILD) -j $(JOBS)
	cmake -S . -B $(WIN32_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DORV_NATIVE_TOOLS_DIR=$(abspath $(BUILD))
	cmake --build $(WIN32_BUILD) -j $(JOBS)

# The Windows tests under Wine, and the x86 libraries checked as files where Wine has no
# 32-bit half.
test-windows: windows
	ctest --test-dir $(WIN64_BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WIN32_BUILD) --output-on-failure -j $(JOBS) -LE emulated

# Adds the paths of the last install (its manifest leaves out DESTDIR, given as $(1)) to INSTALLED.
record-installed = { cat $(BUILD)/install_manifest.txt; echo; } | sed -e '/^$$/d' -e 's|^|$(1)|' >>$(INSTALLED)

# VST 2 libraries to PREFIX/lib/vst, LV2 bundles to PREFIX/lib/lv2, orvfx to PREFIX/bin.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	$(call record-installed,$(if $(DESTDIR),$(abspath $(DESTDIR))))

# The same for one user: ~/.vst, ~/.lv2 and ~/.local/bin.
install-user: build
	cmake -DCMAKE_INSTALL_PREFIX="$(HOME)" -DORV_VST_DIR=.vst -DORV_LV2_DIR=.lv2 -DORV_BIN_DIR=.local/bin \
	      -P $(BUILD)/cmake_install.cmake
	$(call record-installed,)

# Removes exactly what install and install-user put in place.
uninstall:
	cmake -DMANIFESTS="$(abspath $(INSTALLED))" -P cmake/uninstall.cmake

# The Linux archive, the Windows archive, the Debian package and SHA256SUMS, in DIST.
dist: windows
	./tools/scripts/dist.sh $(BUILD) $(WIN64_BUILD) $(WIN32_BUILD) $(DIST)

# The Windows suites on the x86 libraries under 32-bit Wine, emulated by qemu-i386
# where this machine cannot run 32-bit programs itself (ORV_WINE_EMULATE=1: everywhere).
test-windows-x86: windows
	./tools/scripts/install-deps.sh windows-x86
	ctest --test-dir $(WIN32_BUILD) --output-on-failure -L wine-x86

demo: build
	./tools/scripts/demo.sh $(BUILD)

bench: build
	$(BUILD)/bench/orv_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN64_BUILD) $(WIN32_BUILD) out $(DIST)
