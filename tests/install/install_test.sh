#!/bin/sh
# Installs through the Makefile into a scratch DESTDIR and a scratch home, checks that
# each layout holds exactly the build's plug-ins, LV2 bundles and orvfx, runs the
# installed orvfx on every installed plug-in, uninstalls and finds nothing left.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1 build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# The Makefile's rules, with the build taken as it is, and none of the flags of a make
# that may have started the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
run_make() { make -s -C "$source" -o build BUILD="$build" INSTALLED="$scratch/installed.txt" "$@" >"$scratch/make.log" 2>&1 || { cat "$scratch/make.log" >&2; fail "make $*"; }; }

# What a layout must hold, relative to its root: every plug-in of the build, every file
# of every LV2 bundle, orvfx.
expected() { # VST_DIR LV2_DIR BIN_DIR
    for so in "$build"/plugins/*.so; do echo "$1/$(basename "$so")"; done
    if [ -d "$build/lv2" ]; then
        (cd "$build/lv2" && find . -path './*.lv2/*' ! -type d) | sed "s|^\./|$2/|"
    fi
    echo "$3/orvfx"
}

# Checks one installed layout below ROOT, then runs its orvfx on each of its plug-ins.
check_layout() { # ROOT VST_DIR LV2_DIR BIN_DIR
    root=$1
    expected "$2" "$3" "$4" | sort >"$scratch/expected.txt"
    (cd "$root" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/found.txt"
    diff "$scratch/expected.txt" "$scratch/found.txt" >&2 || fail "layout below $root"
    orvfx=$root/$4/orvfx
    [ -x "$orvfx" ] || { fail "no orvfx in $root/$4"; return; }
    [ "$("$orvfx" --version)" = "orvfx $(cat "$build/orv-version.txt")" ] || fail "orvfx --version"
    for so in "$root/$2"/*.so; do
        info=$("$orvfx" info "$so") && echo "$info" | grep -q '^unique id   Ov' || fail "orvfx info $so"
        # A bare name finds the installed library, not the build's.
        name=$(basename "$so" .so)
        [ "$("$orvfx" info "$name")" = "$info" ] || fail "orvfx info $name by bare name"
    done
}

run_make install DESTDIR="$scratch/dest" PREFIX=/opt/orv
check_layout "$scratch/dest/opt/orv" lib/vst lib/lv2 bin
mkdir -p "$scratch/home"
run_make install-user HOME="$scratch/home"
check_layout "$scratch/home" .vst .lv2 .local/bin

run_make uninstall
left=$(find "$scratch/dest" "$scratch/home" ! -type d; find "$scratch/dest" "$scratch/home" -name '?*.lv2')
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$scratch/installed.txt" ] || fail "the record of installed files outlived the uninstall"

[ "$failures" -eq 0 ] && echo "install, install-user and uninstall: all checks passed"
exit "$failures"
