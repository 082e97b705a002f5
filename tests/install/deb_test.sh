#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack into a temporary folder and checks it with dpkg-deb: its
# name, version, section and maintainer; that it holds exactly the files of installed_files.txt,
# the program executable; that its dependencies name the Qt libraries and the fonts, and cover
# every library the packaged program loads, and that Qt's Wayland platform, which the program
# starts without, is only recommended; that its description is in English. Then what makes it a release: lintian finds no error
# and no warning; the changelog, the metainfo and both manual pages name the package's version
# and one date; man finds the English and the Italian page; the copyright file is machine-readable
# and says of every source file the licence that the file's own REUSE information says.
#
# Usage: deb_test.sh CPACK BUILD_DIR VERSION INSTALLED_FILES SOURCE_DIR APP_ID
set -u

cpack=${1:?usage: deb_test.sh CPACK BUILD_DIR VERSION INSTALLED_FILES SOURCE_DIR APP_ID}
build=${2:?}
version=${3:?}
listed=${4:?}
source=${5:?}
app_id=${6:?}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

for tool in dpkg-deb dpkg-shlibdeps dpkg objdump ldd dpkg-parsechangelog; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (packages dpkg-dev, binutils)"
done
command -v lintian >/dev/null 2>&1 || die "lintian is missing (package lintian)"
command -v man >/dev/null 2>&1 || die "man is missing (package man-db)"
command -v reuse >/dev/null 2>&1 || die "reuse is missing (package reuse)"
# python3-debian reads the copyright file; only the system's interpreter sees it.
python=/usr/bin/python3
"$python" -c 'import debian.copyright' 2>/dev/null ||
    die "$python cannot import debian.copyright (package python3-debian)"
[ -r "$build/CPackConfig.cmake" ] || die "no CPackConfig.cmake in $build"

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-deb.XXXXXX") || die "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT

env -u SOURCE_DATE_EPOCH "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" \
    >"$work/cpack.log" 2>&1 ||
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
# English, as Debian's descriptions are: more English words of every sentence than Italian ones.
description=$(field Description)
english=$(grep -Eowi 'the|of|and|it|its|is|in|no|names|you' <<<"$description" | wc -l)
italian=$(grep -Eowi 'il|di|e|la|le|dei|nomi|che|non|è|per' <<<"$description" | wc -l)
[ -n "$description" ] && [ "$english" -gt "$italian" ] &&
    ok "the description is in English: $(head -n 1 <<<"$description")" ||
    fail "the description is not in English ($english English, $italian Italian words): $description"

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
# Debian 13 renamed some libraries for their 64-bit time (libqt6core6t64).
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    found=$(grep -Ex "${package}(t64)?" <<<"$names" | head -n 1)
    [ -n "$found" ] && ok "depends on $found" || fail "no dependency on $package"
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
# The program starts without Qt's Wayland platform (on X11, and through Xwayland in a Wayland
# session): recommended, not a dependency.
recommends=$(field Recommends)
! grep -qx qt6-wayland <<<"$names" && grep -qw qt6-wayland <<<"$recommends" &&
    ok "qt6-wayland is recommended, not a dependency (Recommends: $recommends)" ||
    fail "qt6-wayland is not just recommended: Depends: $depends; Recommends: $recommends"

# --- lintian ---

# Tags below warnings (informational, pedantic or experimental) that this test accepts, each for
# its reason. Any error or warning, and any other tag at all, fails the test.
declare -A accepted=(
    # The package is made from the build this test runs in, configured for testing (once with
    # sanitizers at -O0), without the hardening flags of dpkg-buildflags. The release build
    # (cmake/debian-release.sh) takes them, and lintian then reports no tag at all (install.release).
    # lintian 2.143 reports the second as experimental.
    [hardening-no-bindnow]=1
    [hardening-no-fortify-functions]=1
)
lintian --display-info --pedantic --display-experimental --show-overrides --tag-display-limit 0 \
    "$deb" >"$work/lintian.out" 2>"$work/lintian.err"
status=$?
# Tag lines are "X: package: tag [details]"; lintian says nothing else on its output.
grep -Evq '^[EWIPXO]: virabel: [a-z0-9][a-z0-9+.-]*( .*)?$' "$work/lintian.out" && [ -s "$work/lintian.out" ] &&
    die "lintian said something other than tags: $(cat "$work/lintian.out" "$work/lintian.err")"
[ "$status" -le 1 ] && ! grep -qv 'root privileges' "$work/lintian.err" ||
    die "lintian failed (status $status): $(cat "$work/lintian.err")"
unaccepted=""
while read -r level _ tag details; do
    if [[ "$level" = [IPX]: && -n "${accepted[$tag]:-}" ]]; then
        echo "lintian, accepted: $level $tag $details"
    else
        unaccepted+=" [$level $tag $details]"
    fi
done <"$work/lintian.out"
[ -z "$unaccepted" ] && ok "lintian: no error, no warning, no other tag than the accepted ones" ||
    fail "lintian:$unaccepted"

# --- one version, one date ---

tree=$work/tree
gunzip -c "$tree/usr/share/doc/virabel/changelog.gz" >"$work/changelog" ||
    die "usr/share/doc/virabel/changelog.gz is no gzip file"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)
released=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date 2>&1)" +%F 2>/dev/null)
[ "$logged" = "$version" ] && ok "the changelog's newest entry is $version of $released" ||
    fail "the changelog's newest entry is '$logged', the package is $version"
# Every time stamp of the package, its archive's members and its files alike, is the release's
# midnight, UTC: the same in every build of the release.
stamps=$( (TZ=UTC ar tv "$deb" | awk '{ print $4, $5, $6, $7 }' | sort -u
    TZ=UTC dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u) |
    tr '\n' ';')
wanted="$(LC_ALL=C TZ=UTC date -d "$released" '+%b %e 00:00 %Y' | tr -s ' ');$released 00:00:00;"
[ "$(tr -s ' ' <<<"$stamps")" = "$wanted" ] && ok "every time stamp in the package is $released 00:00 UTC" ||
    fail "the package's time stamps are $stamps, not all $released 00:00 UTC"
read -r meta_version meta_date < <("$python" - "$tree/usr/share/metainfo/$app_id.metainfo.xml" <<'PY'
import sys
import xml.etree.ElementTree as ElementTree
release = ElementTree.parse(sys.argv[1]).getroot().find("releases/release")
print(release.get("version"), release.get("date")) if release is not None else print("none none")
PY
)
[ "$meta_version $meta_date" = "$version $released" ] && ok "the metainfo's newest release is $version of $released" ||
    fail "the metainfo's newest release is $meta_version of $meta_date, not $version of $released"
for page in usr/share/man/man1/virabel.1.gz usr/share/man/it/man1/virabel.1.gz; do
    title=$(gunzip -c "$tree/$page" | grep -m 1 '^\.TH ')
    [[ "$title" == ".TH VIRABEL 1 $released \"Virabel $version\" "* ]] &&
        ok "$page is the page of Virabel $version of $released" ||
        fail "$page has the title line '$title', not one of Virabel $version of $released"
done

# man finds the English page, and the Italian one for an Italian reader.
manpath=$tree/usr/share/man
for language in C it; do
    expected_page=$manpath/man1/virabel.1.gz
    [ "$language" = it ] && expected_page=$manpath/it/man1/virabel.1.gz
    found=$(MANPATH=$manpath man -L "$language" -w virabel 2>&1)
    [ "$found" = "$expected_page" ] && ok "man -L $language finds ${found#"$tree"/}" ||
        fail "man -L $language finds '$found', not $expected_page"
done

# --- the copyright file ---

reuse --root "$source" spdx >"$work/reuse.spdx" 2>"$work/reuse.err" ||
    die "reuse spdx failed: $(cat "$work/reuse.err")"
"$python" - "$tree/usr/share/doc/virabel/copyright" "$work/reuse.spdx" <<'PY' || failures=$((failures + 1))
import os
import sys
from debian.copyright import Copyright

copyright_path, spdx_path = sys.argv[1], sys.argv[2]
problems = []
with open(copyright_path, encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)  # raises on anything outside the DEP-5 format

# Debian's short names for the licences whose SPDX names the source files carry.
debian_name = {"GPL-3.0-or-later": "GPL-3+", "CC0-1.0": "CC0-1.0"}
common_licenses = {"GPL-3+": "GPL-3", "CC0-1.0": "CC0-1.0"}

stand_alone = {p.license.synopsis: p.license.text for p in copyright.all_license_paragraphs()}
named = {p.license.synopsis for p in copyright.all_files_paragraphs()}
for name in sorted(named):
    text = stand_alone.get(name)
    if not text:
        problems.append(f"no License paragraph with the text of {name}")
        continue
    reference = f"/usr/share/common-licenses/{common_licenses.get(name, '?')}"
    if reference not in text or not os.path.isfile(reference):
        problems.append(f"the {name} paragraph does not point to {reference}")

# The source files and the licences their REUSE information names, from `reuse spdx`.
files, current = {}, None
with open(spdx_path, encoding="utf-8") as f:
    for line in f:
        key, _, value = line.rstrip("\n").partition(": ")
        if key == "FileName":
            current = value.removeprefix("./")
            files[current] = set()
        elif key == "LicenseInfoInFile" and current is not None:
            files[current].add(value)
if len(files) < 50:
    problems.append(f"reuse spdx names only {len(files)} files")
for path, licences in sorted(files.items()):
    paragraph = copyright.find_files_paragraph(path)
    said = paragraph.license.synopsis if paragraph else None
    wanted = {debian_name.get(licence, licence) for licence in licences}
    if wanted != {said}:
        problems.append(f"{path}: the copyright file says {said}, the file says "
                        f"{' and '.join(sorted(licences))}")

for problem in problems:
    print(f"FAIL: copyright: {problem}", file=sys.stderr)
if problems:
    sys.exit(1)
print(f"ok: the copyright file is machine-readable and gives each of {len(files)} source files the "
      f"licence of its REUSE information ({', '.join(sorted(named))})")
PY

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
