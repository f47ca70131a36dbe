#!/bin/sh
# Makes the release files twice and compares them byte for byte; checks the Debian
# package's control fields and contents, installs it into a scratch root with dpkg, runs
# the installed orvfx on every installed plug-in and removes the package again.
# Usage: dist_test.sh SOURCE_DIR LINUX_BUILD WIN64_BUILD WIN32_BUILD
set -u
source=$1 build=$2 win64=$3 win32=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
version=$(cat "$build/orv-version.txt")
deb=orv-effects_${version}_amd64.deb

for run in 1 2; do
    "$source/tools/scripts/dist.sh" "$build" "$win64" "$win32" "$scratch/dist$run" >/dev/null ||
        { echo "dist.sh failed" >&2; exit 1; }
    # The second run a second later: a timestamp taken from the clock would differ.
    sleep 1
done
names="orv-effects-$version-linux-x86_64.tar.gz orv-effects-$version-windows.zip $deb SHA256SUMS"
[ "$(cd "$scratch/dist1" && ls | sort | tr '\n' ' ')" = "$(echo $names | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
    fail "release files: $(ls "$scratch/dist1")"
for f in $names; do
    cmp "$scratch/dist1/$f" "$scratch/dist2/$f" || fail "$f differs between two runs"
done
(cd "$scratch/dist1" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS"

# The archives' contents.
tar -tzf "$scratch/dist1/orv-effects-$version-linux-x86_64.tar.gz" >"$scratch/tar.txt"
for so in "$build"/plugins/*.so; do
    grep -qx "orv-effects-$version-linux-x86_64/lib/vst/$(basename "$so")" "$scratch/tar.txt" || fail "tar lacks $so"
done
grep -qx "orv-effects-$version-linux-x86_64/bin/orvfx" "$scratch/tar.txt" || fail "tar lacks orvfx"
unzip -Z1 "$scratch/dist1/orv-effects-$version-windows.zip" >"$scratch/zip.txt"
for machine in x64 x86; do
    dir=$win64
    [ "$machine" = x86 ] && dir=$win32
    for dll in "$dir"/plugins/*.dll; do
        grep -qx "orv-effects-$version-windows/$machine/$(basename "$dll")" "$scratch/zip.txt" || fail "zip lacks $machine/$dll"
    done
done
grep -qx "orv-effects-$version-windows/INSTALL.txt" "$scratch/zip.txt" || fail "zip lacks INSTALL.txt"

# The package's control fields and file list.
package=$scratch/dist1/$deb
info=$(dpkg-deb --info "$package") || fail "dpkg-deb --info"
for field in "Package: orv-effects" "Version: $version" "Architecture: amd64" "Recommends: zenity | kdialog"; do
    echo "$info" | grep -q "^ $field\$" || fail "control lacks '$field'"
done
for dependency in libx11-6 libstdc++6 libc6; do
    echo "$info" | grep "^ Depends:" | grep -q "$dependency" || fail "Depends lacks $dependency"
done
dpkg-deb --contents "$package" | awk '{print $6}' | sed 's|^\./||' >"$scratch/deb.txt"
expected() {
    for so in "$build"/plugins/*.so; do echo "usr/lib/vst/$(basename "$so")"; done
    if [ -d "$build/lv2" ]; then (cd "$build/lv2" && find . -path './*.lv2/*' ! -type d) | sed 's|^\./|usr/lib/lv2/|'; fi
    echo usr/bin/orvfx
}
expected | sort >"$scratch/expected.txt"
grep -v '/$' "$scratch/deb.txt" | sort >"$scratch/files.txt"
diff "$scratch/expected.txt" "$scratch/files.txt" >&2 || fail "package files"

# Installed by dpkg into a scratch root, every library where the layout says.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_in_root() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null "$@"; }
dpkg_in_root -i "$package" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i"; }
while read -r file; do
    [ -f "$root/$file" ] || fail "$file not installed"
done <"$scratch/expected.txt"
for so in "$root"/usr/lib/vst/*.so; do
    "$root/usr/bin/orvfx" info "$so" | grep -q '^unique id   Ov' || fail "installed orvfx info $so"
done
dpkg_in_root -r orv-effects >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r"; }
[ -z "$(find "$root/usr" ! -type d 2>/dev/null)" ] || fail "files left after dpkg -r"

[ "$failures" -eq 0 ] && echo "release files: identical twice; package checked, installed and removed"
exit "$failures"
