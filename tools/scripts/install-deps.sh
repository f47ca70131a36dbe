#!/bin/sh
# Installs the Debian packages the build and the tests need, when they are missing.
set -eu

# "windows": the MinGW-w64 cross compilers and Wine, for the Windows builds and their tests.
if [ "${1:-}" = "windows" ]; then
    packages="g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 xvfb xauth"
# "hosts": the real LV2 host of `make test-hosts` (Ardour 7, headless).
elif [ "${1:-}" = "hosts" ]; then
    packages="ardour python3"
else
    packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsndfile1-dev libx11-dev libxtst-dev libpng-dev xvfb xauth zam-plugins clang libclang-rt-dev locales lv2-dev lilv-utils liblilv-dev sordi jalv jackd2"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
