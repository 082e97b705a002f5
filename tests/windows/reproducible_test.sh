#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program and its packages a second time, from the same source with the same Qt, in
# another folder, and compares the bytes with the first build's: virabel.exe, the zip and the
# installer must each be the same, and where one is not, how many of its bytes differ is said.
#
# Usage: reproducible_test.sh SOURCE FIRST_BUILD VERSION CMAKE_OPTION...
set -u
source=$1 first=$2 version=$3
shift 3
. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"
make_work reproducible
second=$work/build
cmake -S "$source" -B "$second" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVIRABEL_BUILD_TESTS=OFF \
    -DVIRABEL_WERROR=ON "$@" >"$work/log" 2>&1 && cmake --build "$second" >>"$work/log" 2>&1 ||
    die "the second build failed: $(tail -n 20 "$work/log")"

# differing FILE_A FILE_B: how many bytes of the two differ, and the sizes
differing() {
    cmp -l "$1" "$2" 2>/dev/null | wc -l
}
for product in "window/virabel.exe" "dist/windows/virabel-$version-windows-x64.zip" \
    "dist/windows/virabel-$version-setup.exe"; do
    a=$first/$product b=$second/$product
    [ -r "$a" ] && [ -r "$b" ] || { fail "$product is missing from a build"; continue; }
    if cmp -s "$a" "$b"; then
        ok "$product: the same $(stat -c %s "$a") bytes in both builds"
    else
        note="$(differing "$a" "$b") of $(stat -c %s "$a") bytes differ ($(stat -c %s "$b") in the second build)"
        fail "$product: $note"
    fi
done
[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
