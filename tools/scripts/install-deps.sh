#!/bin/sh
# Installs the Debian packages the build and the tests need, when they are missing.
set -eu

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

# "windows-x86": Wine's 32-bit half, and where this machine cannot run 32-bit programs,
# the user-mode emulator that runs it (version 10 or later: older ones fail to start Wine;
# the backports suite of the system's own release has it).
if [ "${1:-}" = "windows-x86" ]; then
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
        $sudo apt-get update -qq
    fi
    if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends wine32:i386
    fi
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1 && ! command -v qemu-i386 >/dev/null 2>&1; then
        if ! grep -rqs "$codename-backports" /etc/apt/sources.list /etc/apt/sources.list.d/; then
            # The backports suite from the same mirror as the release itself.
            mirror=$( (cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true) |
                awk -v c="$codename" '$1 == "deb" && $3 == c { print $2; exit }
                    /^URIs:/ { u = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == c) { print u; exit } }')
            printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
                "$mirror" "$codename" | $sudo tee /etc/apt/sources.list.d/backports.sources >/dev/null
            $sudo apt-get update -qq
        fi
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            -t "$codename-backports" qemu-user
    fi
    exit 0
fi

# "windows": the MinGW-w64 cross compilers and Wine, for the Windows builds and their tests.
if [ "${1:-}" = "windows" ]; then
    packages="g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 xvfb xauth zip unzip"
# "hosts": the real LV2 host of `make test-hosts` (Ardour 7, headless).
elif [ "${1:-}" = "hosts" ]; then
    packages="ardour python3"
else
    packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsndfile1-dev libx11-dev libxtst-dev libpng-dev xvfb xauth zam-plugins clang libclang-rt-dev locales zip lv2-dev lilv-utils liblilv-dev sordi jalv jackd2"
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
