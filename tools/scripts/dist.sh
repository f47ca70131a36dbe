#!/bin/sh
# Writes the release files into OUT: the Linux archive, the Windows archive, the Debian
# package and their SHA256SUMS. The same tree gives the same bytes: every timestamp is
# the last commit's time (or SOURCE_DATE_EPOCH), files go in sorted by name, owners and
# modes are fixed.
# Usage: dist.sh BUILD WIN64_BUILD WIN32_BUILD OUT
set -eu
build=$(realpath "$1") win64=$(realpath "$2") win32=$(realpath "$3") out=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(cat "$build/orv-version.txt")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
out=$(realpath "$out")

# Sets every file's time to the fixed one and its mode to rw-r--r-- or rwxr-xr-x.
normalise() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -perm /111 -exec chmod 755 {} +
    find "$1" -type f ! -perm /111 -exec chmod 644 {} +
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# Linux: the install layout below one folder (bin/, lib/vst/, lib/lv2/), README, licence.
linux=orv-effects-$version-linux-x86_64
cmake -DCMAKE_INSTALL_PREFIX="$work/$linux" -P "$build/cmake_install.cmake" >/dev/null
cp "$root/README.md" "$work/$linux/"
for licence in LICENSE LICENSE.txt COPYING; do
    [ -f "$root/$licence" ] && cp "$root/$licence" "$work/$linux/"
done
normalise "$work/$linux"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
    -C "$work" -cf - "$linux" | gzip -9n >"$out/$linux.tar.gz"

# Windows: x64/ and x86/ with the eight libraries each, and the install text.
windows=orv-effects-$version-windows
mkdir -p "$work/$windows/x64" "$work/$windows/x86"
cp "$win64"/plugins/*.dll "$work/$windows/x64/"
cp "$win32"/plugins/*.dll "$work/$windows/x86/"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "$root/cmake/windows-install.txt" >"$work/$windows/INSTALL.txt"
normalise "$work/$windows"
rm -f "$out/$windows.zip"
(cd "$work" && find "$windows" | sort | zip -X -9 -q -@ "$out/$windows.zip")

# Debian: CPack from the install rules, with /usr as the prefix.
deb=orv-effects_${version}_amd64.deb
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >/dev/null
cp "$work/cpack/$deb" "$out/$deb"

(cd "$out" && sha256sum "$linux.tar.gz" "$windows.zip" "$deb" >SHA256SUMS)
ls -l "$out"
