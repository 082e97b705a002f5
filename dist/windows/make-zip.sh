#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the portable zip from the files in FOLDER, in the order given, with SOURCE_DATE_EPOCH as
# every file's time and no extra attributes, so that one build's zip has the same bytes as
# another's.
#
# Usage: make-zip.sh ZIP FOLDER FILE...
set -eu
zip=$1 folder=$2
shift 2
: "${SOURCE_DATE_EPOCH:?}"
rm -f "$zip"
for file in "$@"; do
    touch -d "@$SOURCE_DATE_EPOCH" "$folder/$file"
done
# zip stores local times: the time zone is made UTC, as SOURCE_DATE_EPOCH is.
cd "$folder"
TZ=UTC zip -q -X -D -9 "$zip" "$@"
