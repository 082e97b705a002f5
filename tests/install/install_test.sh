#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build with `cmake --install` into a temporary folder (DESTDIR, prefix /usr) and
# checks what lands there: exactly the files of installed_files.txt; the desktop entry and the
# metainfo passing desktop-file-validate and appstreamcli validate --pedantic with nothing to
# report; one id naming the metainfo, its component, the desktop entry and the icon; the entry's
# command and icon, and the metainfo's desktop entry and program, being files that are really
# there, the icon at every size as large as its folder says and as SVG; the texts in English with
# an Italian translation of each; the metainfo's licences, its release of this version, and its
# one address, the home page, within the id's own namespace.
#
# Usage: install_test.sh CMAKE BUILD_DIR VERSION INSTALLED_FILES APP_ID
set -u

cmake=${1:?usage: install_test.sh CMAKE BUILD_DIR VERSION INSTALLED_FILES}
build=${2:?}
version=${3:?}
listed=${4:?}
app_id=${5:?}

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

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ -r "$desktop" ] && [ -r "$metainfo" ] || die "no desktop entry or no metainfo to check"

# --- the validators ---

report=$(desktop-file-validate "$desktop" 2>&1)
status=$?
if [ "$status" -eq 0 ] && [ -z "$report" ]; then
    ok "desktop-file-validate: nothing to report"
else
    fail "desktop-file-validate (status $status): $report"
fi

# Clean means no line but the verdict: no warning, no info, no pedantic note.
appstream=$(appstreamcli --version 2>&1 | head -n 1)
for what in validate validate-tree; do
    target=$metainfo
    [ "$what" = validate-tree ] && target=$root/usr # the tree: the entry and icon beside it
    report=$(appstreamcli "$what" --pedantic --no-net "$target" 2>&1)
    status=$?
    notes=$(grep -Ev '^(✔ Validation was successful\.?|Validation was successful\.?)$' <<<"$report" | grep .)
    if [ "$status" -eq 0 ] && [ -z "$notes" ]; then
        ok "appstreamcli $what --pedantic ($appstream): nothing to report"
    else
        fail "appstreamcli $what --pedantic ($appstream, status $status): $report"
    fi
done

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
sizes=$(cd "$root/usr/share/icons/hicolor" && ls -d *x*/apps/"$icon.png" 2>/dev/null | cut -d/ -f1 | sort -n | xargs)
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256" ] &&
    ok "the entry's icon $icon is installed at $sizes, each as large as its folder says" ||
    fail "the entry's icon '$icon' is installed at '$sizes', not at 16 to 256 pixels"
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
python3 -c '
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
assert root.get("viewBox"), "no viewBox"
assert len(list(root)) > 10, "nearly empty"' "$svg" 2>"$work/svg.err" &&
    ok "the entry's icon is installed as SVG, scalable/apps/$icon.svg" ||
    fail "scalable/apps/$icon.svg is no SVG drawing: $(cat "$work/svg.err")"

# One id: the metainfo's file and component, the desktop entry's file, the entry's icon.
[ "$icon" = "$app_id" ] && ok "the entry's icon is named by the id $app_id" ||
    fail "the entry's icon is '$icon', not the id $app_id"

# The metainfo: its desktop entry and program are installed; it names the licences of the program
# and of itself, and this version as its newest release, with a date; and it names no address,
# since none exists yet.
python3 - "$metainfo" "$root" "$version" "$app_id" "$desktop" <<'PY' || failures=$((failures + 1))
import datetime
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

metainfo, root, version, app_id, desktop = sys.argv[1], Path(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
component = ElementTree.parse(metainfo).getroot()
problems = []
LANG = "{http://www.w3.org/XML/1998/namespace}lang"

if component.findtext("id") != app_id:
    problems.append(f"the component's id is {component.findtext('id')!r}, not {app_id}")
if component.findtext("launchable[@type='desktop-id']") != f"{app_id}.desktop":
    problems.append(f"the launchable is not {app_id}.desktop")

# English where no language is named, Italian where it is: a text counts as Italian when more of
# its words are Italian words of every sentence than English ones, and the other way round.
ITALIAN = {"di", "e", "il", "la", "le", "i", "dei", "delle", "che", "si", "non", "è", "nomi",
           "nome", "un", "una", "per", "della", "sviluppatori", "ne", "lo", "gli"}
ENGLISH = {"of", "and", "the", "a", "is", "it", "its", "to", "names", "name", "you", "for",
           "developers", "in", "if", "or", "no"}


def language(text):
    words = re.findall(r"[a-zà-ù]+", text.lower())
    italian = sum(word in ITALIAN for word in words)
    english = sum(word in ENGLISH for word in words)
    return "it" if italian > english else "en" if english > italian else "?"


def texts(elements):
    return [" ".join("".join(e.itertext()).split()) for e in elements]


for what, english, italian in (
    ("summary", [e for e in component.findall("summary") if LANG not in e.attrib],
     [e for e in component.findall("summary") if e.get(LANG) == "it"]),
    ("description", [e for e in component.findall("description/p") if LANG not in e.attrib],
     [e for e in component.findall("description/p") if e.get(LANG) == "it"]),
    ("developer name", [e for e in component.findall("developer/name") + component.findall("developer_name")
                        if LANG not in e.attrib],
     [e for e in component.findall("developer/name") + component.findall("developer_name")
      if e.get(LANG) == "it"]),
):
    if not english or len(english) != len(italian):
        problems.append(f"{what}: {len(english)} untranslated text(s), {len(italian)} Italian")
    for text in texts(english):
        if language(text) != "en":
            problems.append(f"{what}: the untranslated text is not English: {text!r}")
    for text in texts(italian):
        if language(text) != "it":
            problems.append(f"{what}: the xml:lang=\"it\" text is not Italian: {text!r}")

entry = {}
for line in Path(desktop).read_text(encoding="utf-8").splitlines():
    key, sep, value = line.partition("=")
    if sep and not line.startswith("#"):
        entry[key] = value
for key in ("GenericName", "Comment", "Keywords"):
    english, italian = entry.get(key, ""), entry.get(f"{key}[it]", "")
    if language(english.replace(";", " ")) != "en":
        problems.append(f"the entry's {key} is not English: {english!r}")
    if language(italian.replace(";", " ")) != "it":
        problems.append(f"the entry's {key}[it] is no Italian translation: {italian!r}")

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

# Its only address is the home page, within the namespace its id claims (io.github.OWNER).
owner = app_id.split(".")[2]
addresses = re.findall(r"[a-z]+://[^\s<\"]+", Path(metainfo).read_text(encoding="utf-8"))
homepage = component.findtext("url[@type='homepage']")
if addresses != [homepage] or not re.fullmatch(rf"https://github\.com/{owner}/[a-z0-9-]+", homepage or ""):
    problems.append(f"its addresses are {addresses}, not one home page https://github.com/{owner}/...")

for problem in problems:
    print(f"FAIL: metainfo: {problem}", file=sys.stderr)
if problems:
    sys.exit(1)
print(f"ok: the metainfo is {app_id}, names {launchable} and {binary}, GPL-3.0-or-later and CC0-1.0, "
      f"release {version} of {releases[0].get('date')} and the home page {homepage}; it and the "
      "entry are in English with an Italian translation of each text")
PY

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
