#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack into a temporary folder and checks it with dpkg-deb: its
# name, version, section and maintainer; that it holds exactly the files of installed_files.txt,
# the program executable; that its dependencies name the Qt libraries and the fonts, and cover
# every library the packaged program loads.
#
# Usage: deb_test.sh CPACK BUILD_DIR VERSION INSTALLED_FILES
set -u

cpack=${1:?usage: deb_test.sh CPACK BUILD_DIR VERSION INSTALLED_FILES}
build=${2:?}
version=${3:?}
listed=${4:?}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

for tool in dpkg-deb dpkg-shlibdeps dpkg objdump ldd; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (packages dpkg-dev, binutils)"
done
[ -r "$build/CPackConfig.cmake" ] || die "no CPackConfig.cmake in $build"

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-deb.XXXXXX") || die "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    die "cpack failed: $(cat "$work/cpack.log")"

arch=$(dpkg --print-architecture)
shopt -s nullglob
debs=("$work"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] || die "cpack made ${#debs[@]} packages: ${debs[*]##*/}"
deb=${debs[0]}
[ "${deb##*/}" = "virabel_${version}_$arch.deb" ] && ok "one package, ${deb##*/}" ||
    fail "the package is ${deb##*/}, not virabel_${version}_$arch.deb"

field() { dpkg-deb --field "$deb" "$1"; }
for expected in "Package=virabel" "Version=$version" "Section=utils" "Architecture=$arch"; do
    name=${expected%%=*}
    value=$(field "$name")
    [ "$value" = "${expected#*=}" ] && ok "$name: $value" || fail "$name is '$value', not '${expected#*=}'"
done
maintainer=$(field Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] && ok "Maintainer: $maintainer" ||
    fail "the maintainer '$maintainer' is not 'Name <address>'"
[ -n "$(field Description)" ] || fail "no Description"

# --- the files ---

expected=$(grep -v '^#' "$listed" | grep . | sort)
contents=$(dpkg-deb --contents "$deb")
actual=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./||' | sort)
if [ "$actual" = "$expected" ]; then
    ok "holds exactly: $(tr '\n' ' ' <<<"$actual")"
else
    fail "the package's files differ from $listed: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"
fi
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/virabel$' <<<"$contents" &&
    ok "usr/bin/virabel is an executable owned by root" ||
    fail "usr/bin/virabel is not an executable owned by root: $(grep 'usr/bin/virabel' <<<"$contents")"

# --- the dependencies ---

depends=$(field Depends)
echo "Depends: $depends"
# The package names alone, without versions or architectures.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/ //g' | grep . | sort -u)
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    grep -qx "$package" <<<"$names" && ok "depends on $package" || fail "no dependency on $package"
done

# Every library the packaged program loads directly belongs to a package it depends on.
dpkg-deb --extract "$deb" "$work/tree"
program=$work/tree/usr/bin/virabel
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump finds no libraries in the packaged program"
uncovered=""
for soname in $needed; do
    path=$(ldd "$program" | awk -v so="$soname" '$1 == so { print $3 }')
    [ -n "$path" ] || {
        uncovered+=" $soname (not found)"
        continue
    }
    # Merged /usr: dpkg may know the file under /lib or under /usr/lib.
    owner=""
    for candidate in "$path" "${path#/usr}" "/usr$path" "$(readlink -f "$path")"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
    done
    if [ -z "$owner" ] || ! grep -qx "$owner" <<<"$names"; then
        uncovered+=" $soname (${owner:-no package})"
    fi
done
[ -z "$uncovered" ] && ok "every library the program loads comes from a dependency: $(tr '\n' ' ' <<<"$needed")" ||
    fail "libraries whose package is not a dependency:$uncovered"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
