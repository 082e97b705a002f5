#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package for release as Debian's own helpers build one: build type None, the
# compiler and linker flags of dpkg-buildflags with every hardening feature, no tests, the
# program stripped. Run it from anywhere; it builds in BUILD_DIR (default: build-release in the
# source folder) and prints the package's path.
#
# dpkg-buildflags before dpkg 1.22 (Debian 12) knows neither stack clash protection nor control
# flow protection, which the compiler has: this adds each of them that the compiler takes and
# dpkg-buildflags does not give, as later dpkg gives them.
#
# The package is reproducible: two builds of one source give the same bytes, wherever they run.
# Its time stamps are SOURCE_DATE_EPOCH where it is set, and midnight UTC of the newest release's
# date in CHANGELOG.md otherwise (cmake/Packaging.cmake).
#
# Usage: cmake/debian-release.sh [BUILD_DIR]
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m -- "${1:-$source/build-release}")
# As dpkg-buildpackage does: the modes of the package's files and folders follow the umask.
umask 022
for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps g++; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "debian-release.sh: $tool is missing (packages cmake, dpkg-dev, g++)" >&2
        exit 1
    }
done
# dpkg-buildflags maps the folder it runs in out of the debug data and the program's strings.
cd "$source"

export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}

cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# dpkg-buildflags maps the source folder to "."; the build folder, wherever it is, becomes
# "build" (the last map that matches a path wins), so that its name is in no debug data.
cxxflags+=" -ffile-prefix-map=$build=build"
for flag in -fstack-clash-protection -fcf-protection; do
    case " $cxxflags " in
    *" $flag "*) ;;
    *) if echo 'int main() {}' | g++ -Werror "$flag" -x c++ -o /dev/null - 2>/dev/null; then
        cxxflags+=" $flag"
    fi ;;
    esac
done

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_BUILD_TYPE=None -DVIRABEL_BUILD_TESTS=OFF >&2
# Qt's resource compiler stamps each picture with its file's time, unless SOURCE_DATE_EPOCH is
# set: the build gets the package's time, as dpkg-buildpackage gives it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(sed -n 's/^ *set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' "$build/CPackTimes.cmake")
    [ -n "$SOURCE_DATE_EPOCH" ] || {
        echo "debian-release.sh: no release time in $build/CPackTimes.cmake" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
cmake --build "$build" >&2
(cd "$build" && cpack -G DEB) >&2
ls "$build"/virabel_*.deb
