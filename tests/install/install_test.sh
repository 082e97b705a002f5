#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build with `cmake --install` into a temporary folder (DESTDIR, prefix /usr) and
# checks what lands there: exactly the files of installed_files.txt; the desktop entry and the
# metainfo passing desktop-file-validate and appstreamcli validate; the entry's command and icon,
# and the metainfo's desktop entry and program, being files that are really there; the metainfo's
# licences and its release of this version, and no web address in it while the project has no
# public home.
#
# Usage: install_test.sh CMAKE BUILD_DIR VERSION INSTALLED_FILES
set -u

cmake=${1:?usage: install_test.sh CMAKE BUILD_DIR VERSION INSTALLED_FILES}
build=${2:?}
version=${3:?}
listed=${4:?}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

command -v desktop-file-validate >/dev/null 2>&1 ||
    die "desktop-file-validate is missing (package desktop-file-utils)"
command -v appstreamcli >/dev/null 2>&1 || die "appstreamcli is missing (package appstream)"
command -v python3 >/dev/null 2>&1 || die "python3 is missing"

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-install.XXXXXX") || die "cannot make a temporary folder"
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    die "cmake --install failed: $(cat "$work/install.log")"

# Exactly the files listed, nothing more (no test programs, no libraries).
expected=$(grep -v '^#' "$listed" | grep . | sort)
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
if [ "$actual" = "$expected" ]; then
    ok "installs exactly: $(tr '\n' ' ' <<<"$actual")"
else
    fail "the files installed differ from $listed: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"
fi
[ -x "$root/usr/bin/virabel" ] && ok "usr/bin/virabel is executable" ||
    fail "usr/bin/virabel is not an executable file"

desktop=$root/usr/share/applications/virabel.desktop
metainfo=$root/usr/share/metainfo/io.github.virabel.metainfo.xml
[ -r "$desktop" ] && [ -r "$metainfo" ] || die "no desktop entry or no metainfo to check"

# --- the validators ---

report=$(desktop-file-validate "$desktop" 2>&1)
status=$?
if [ "$status" -eq 0 ] && [ -z "$report" ]; then
    ok "desktop-file-validate: nothing to report"
else
    fail "desktop-file-validate (status $status): $report"
fi

report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    ok "appstreamcli validate --no-net: $(tail -n 1 <<<"$report")"
else
    fail "appstreamcli validate --no-net (status $status): $report"
fi

# The tree as a whole: the metainfo's desktop entry is there beside it.
report=$(appstreamcli validate-tree --no-net "$root/usr" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    ok "appstreamcli validate-tree --no-net: $(tail -n 1 <<<"$report")"
else
    fail "appstreamcli validate-tree --no-net (status $status): $report"
fi

# --- what the files name is there ---

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
command=$(key Exec)
command=${command%% *}
[ -x "$root/usr/bin/$command" ] && ok "the entry's command $command is the installed program" ||
    fail "the entry runs '$command', which is not in usr/bin"

icon=$(key Icon)
icons=0
for folder in "$root"/usr/share/icons/hicolor/*x*/apps; do
    [ -e "$folder/$icon.png" ] || continue
    icons=$((icons + 1))
    size=$(basename "$(dirname "$folder")")
    measured=$(python3 -c '
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", head[16:24]))' "$folder/$icon.png" 2>&1)
    [ "$measured" = "$size" ] || fail "icons/hicolor/$size/apps/$icon.png is $measured"
done
[ "$icons" -ge 1 ] && ok "the entry's icon $icon is installed in $icons sizes, each as large as its folder says" ||
    fail "the entry's icon '$icon' is in no icons/hicolor/*/apps folder"

# The metainfo: its desktop entry and program are installed; it names the licences of the program
# and of itself, and this version as its newest release, with a date; and it names no address,
# since none exists yet.
python3 - "$metainfo" "$root" "$version" <<'PY' || failures=$((failures + 1))
import datetime
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

metainfo, root, version = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
component = ElementTree.parse(metainfo).getroot()
problems = []

launchable = component.findtext("launchable[@type='desktop-id']")
if not launchable or not (root / "usr/share/applications" / launchable).is_file():
    problems.append(f"the launchable {launchable!r} is not an installed desktop entry")
binary = component.findtext("provides/binary")
if not binary or not (root / "usr/bin" / binary).is_file():
    problems.append(f"the binary {binary!r} it provides is not installed")
if component.find("content_rating") is None:
    problems.append("no content rating")

for field, wanted in (("project_license", "GPL-3.0-or-later"), ("metadata_license", "CC0-1.0")):
    if component.findtext(field) != wanted:
        problems.append(f"{field} is {component.findtext(field)!r}, not {wanted}")

releases = component.findall("releases/release")
if not releases:
    problems.append("no release")
else:
    newest = releases[0]
    if newest.get("version") != version:
        problems.append(f"the newest release is {newest.get('version')!r}, not {version}")
    try:
        datetime.date.fromisoformat(newest.get("date") or "")
    except ValueError:
        problems.append(f"the newest release's date {newest.get('date')!r} is no date")

addresses = re.findall(r"[a-z]+://\S+", Path(metainfo).read_text(encoding="utf-8"))
if component.find("url") is not None or component.find("screenshots") is not None or addresses:
    problems.append(f"it names addresses that do not exist yet: {addresses}")

for problem in problems:
    print(f"FAIL: metainfo: {problem}", file=sys.stderr)
if problems:
    sys.exit(1)
print(f"ok: the metainfo names {launchable} and {binary}, GPL-3.0-or-later and CC0-1.0, release "
      f"{version} of {releases[0].get('date')}, and no address")
PY

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
