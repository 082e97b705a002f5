#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package for release twice with cmake/debian-release.sh, as a packager would:
# from two copies of the source in folders of different names and depths, one after the other,
# with different umasks, time zones and locales, each building in its build-release folder, as
# Debian's helpers keep the build folder in one place within the source.
# Then:
#   - the two packages are the same bytes;
#   - hardening-check passes every line on the packaged program. A protection the toolchain
#     cannot give is named, with what the toolchain lacks: the test links a program of one line
#     with the same flag and finds it unprotected too. A line hardening-check cannot decide from
#     the code ("unknown") is decided from the flags every compile unit was built with;
#   - under build type None the compile commands hold the packager's optimisation and debug flags
#     and no others;
#   - lintian says nothing at all of the package, not even at its pedantic and experimental
#     levels.
#
# Usage: release_test.sh SOURCE_DIR
set -u

source=${1:?usage: release_test.sh SOURCE_DIR}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

for tool in cmp dpkg-deb dpkg-buildflags readelf hardening-check lintian g++ python3; do
    command -v "$tool" >/dev/null 2>&1 ||
        die "$tool is missing (packages git, dpkg-dev, binutils, devscripts, lintian, g++)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-release.XXXXXX") || die "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

# The source as it is in the checkout: the files git tracks and the new ones it does not ignore;
# outside a git checkout (an unpacked release), every file but the build folders.
copy_source() {
    mkdir -p "$1"
    if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
        git -C "$source" ls-files -z --cached --others --exclude-standard |
            (cd "$source" && xargs -0 cp --parents -t "$1" 2>/dev/null)
    else
        tar -C "$source" --exclude='./build*' -cf - . | tar -C "$1" -xf -
    fi
    [ -f "$1/CMakeLists.txt" ] || die "could not copy the source into $1"
}
copy_source "$work/first/virabel"
copy_source "$work/another/place/src"

started_first=$(date +%s.%N)
(cd "$work" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 \
    "$work/first/virabel/cmake/debian-release.sh" >"$work/first.out" 2>"$work/first.log") ||
    die "the first build failed: $(tail -n 20 "$work/first.log")"
started_second=$(date +%s.%N)
(cd "$work/another/place/src" && umask 002 && TZ=Pacific/Chatham LC_ALL=C \
    cmake/debian-release.sh >"$work/second.out" 2>"$work/second.log") ||
    die "the second build failed: $(tail -n 20 "$work/second.log")"
first=$(cat "$work/first.out")
second=$(cat "$work/second.out")
[ -f "$first" ] && [ -f "$second" ] || die "the builds made no package: '$first', '$second'"
echo "two builds, started at $started_first and at $started_second"

# --- the same bytes ---

if cmp -s "$first" "$second"; then
    ok "the two packages are the same bytes: ${first##*/}, $(stat -c %s "$first") bytes"
else
    # Say where they part: the archive's members, the control files, the files of the data.
    for n in 1 2; do
        deb=$first
        [ "$n" = 2 ] && deb=$second
        mkdir -p "$work/x$n/data"
        (cd "$work/x$n" && ar tv "$deb" >members && dpkg-deb -I "$deb" >control &&
            dpkg-deb --fsys-tarfile "$deb" | tar tv --full-time >listing && dpkg-deb -x "$deb" data)
    done
    differences=$(cd "$work" && { diff x1/members x2/members; diff x1/control x2/control
        diff x1/listing x2/listing; diff -rq x1/data x2/data; } 2>&1 | head -n 20)
    fail "the two packages differ: $differences"
fi

# --- hardened ---

dpkg-deb -x "$first" "$work/tree"
program=$work/tree/usr/bin/virabel
built=$work/first/virabel/build-release/window/virabel # the same program before stripping
report=$(hardening-check "$program" 2>&1)
echo "$report"
[ "$(grep -c '^ [A-Z][^:]*: ' <<<"$report")" -ge 6 ] || fail "hardening-check reports no protections"
# A program of one line, built and linked as the release is, and the notes its objects leave.
probe_flags=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$work/first/virabel/build-release/CMakeCache.txt")
read -ra probe_flags <<<"$probe_flags"
link_flags=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$work/first/virabel/build-release/CMakeCache.txt")
read -ra link_flags <<<"$link_flags"
echo 'int main() { return 0; }' >"$work/probe.cpp"
while IFS= read -r line; do
    [[ "$line" =~ ^\ (.+):\ (.*)$ ]] || continue
    name=${BASH_REMATCH[1]}
    verdict=${BASH_REMATCH[2]}
    case "$verdict" in
    yes*) ok "$name: $verdict" ;;
    unknown*)
        # Stack clash probes only come where a frame is larger than a page: the flags tell.
        [ "$name" = "Stack clash protection" ] || {
            fail "$name: $verdict"
            continue
        }
        units=$(readelf --debug-dump=info "$built" 2>/dev/null | grep -c 'DW_AT_producer')
        missing=$(readelf --debug-dump=info "$built" 2>/dev/null | grep 'DW_AT_producer' |
            grep -vc -- '-fstack-clash-protection')
        [ "$units" -gt 0 ] && [ "$missing" -eq 0 ] &&
            ok "$name: hardening-check finds no frame large enough to probe; all $units compile units were built with -fstack-clash-protection" ||
            fail "$name: $verdict, and $missing of $units compile units were built without -fstack-clash-protection"
        ;;
    *)
        # The protections of one architecture's hardware, each with the flag that asks for it.
        case "$name" in
        "Control flow integrity") flag=-fcf-protection report=-Wl,-z,cet-report=warning ;;
        "Branch Protection") flag=-mbranch-protection=standard report= ;;
        *) flag= ;;
        esac
        if [ -n "$flag" ] && ! g++ -Werror "$flag" -c "$work/probe.cpp" -o "$work/probe.o" 2>/dev/null; then
            echo "note: $name: the compiler for $(dpkg --print-architecture) has no $flag: $(g++ -Werror "$flag" -c "$work/probe.cpp" -o "$work/probe.o" 2>&1 | head -n 1)"
            continue
        fi
        if [ -n "$flag" ] && g++ "${probe_flags[@]}" "$flag" "${link_flags[@]}" ${report:+"$report"} \
            "$work/probe.cpp" -o "$work/probe" 2>"$work/probe.log" &&
            [ "$(hardening-check "$work/probe" 2>&1 | grep -F " $name: ")" = "$line" ]; then
            lacking=$(sed -n 's|^.*: \([^ ]*\.o\): warning: missing IBT and SHSTK properties$|\1|p' \
                "$work/probe.log" | xargs -r -n 1 basename | tr '\n' ' ')
            why="a program of one line built with it fails the same way"
            [ -n "$lacking" ] && why+="; these start files of the C library lack the IBT and SHSTK properties: $lacking"
            echo "note: $name ($flag): the toolchain cannot give it: $why"
            continue
        fi
        fail "$name: $verdict"
        ;;
    esac
done <<<"$report"

# --- the packager's optimisation and debug flags, and no others ---

python3 - "$work/first/virabel/build-release/compile_commands.json" \
    "$(dpkg-buildflags --get CXXFLAGS)" <<'PY' || failures=$((failures + 1))
import json
import re
import shlex
import sys

commands, packager = sys.argv[1], sys.argv[2]
own = re.compile(r"^-(O.*|g.*|f(no-)?omit-frame-pointer)$")
wanted = sorted(flag for flag in shlex.split(packager) if own.match(flag))
units = json.load(open(commands, encoding="utf-8"))
wrong = []
for unit in units:
    used = sorted(flag for flag in shlex.split(unit["command"]) if own.match(flag))
    if used != wanted:
        wrong.append(f"{unit['file']}: {' '.join(used)}")
if not units or wrong:
    print(f"FAIL: under build type None the packager's {' '.join(wanted)} are not the only "
          f"optimisation and debug flags: {'; '.join(wrong[:5]) or 'no compile commands'}",
          file=sys.stderr)
    sys.exit(1)
print(f"ok: all {len(units)} compile commands take the packager's {' '.join(wanted)} and no "
      "optimisation or debug flag of their own")
PY

# --- lintian ---

lintian --display-info --pedantic --display-experimental --show-overrides --tag-display-limit 0 \
    "$first" >"$work/lintian.out" 2>"$work/lintian.err"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/lintian.out" ] && ok "lintian: nothing to say of ${first##*/}" ||
    fail "lintian (status $status): $(cat "$work/lintian.out") $(grep -v 'root privileges' "$work/lintian.err")"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
