#!/usr/bin/env bash
# Builds the Debian package in build/package with Debian's compiler and linker flags (hardened,
# as dpkg-buildflags gives them) and prints the .deb's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh dpkg-dev file
build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Passed on every call rather than through the environment, which CMake reads only once.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" >&2  # stdout is for the path alone
rm -f "$build"/obrisk-launch_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/obrisk-launch_*.deb
