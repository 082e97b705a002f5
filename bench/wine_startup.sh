#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's start-up to its first frame under Wine, against the windows of the same
# toolkit built the same way: an empty one, one with a line of text, and one of Qt's own controls
# of the same kinds (tools/bench measures the same on Linux). Under Wine, callgrind cannot count a
# Windows program's instructions, so what is measured is the processor time (user and system) of
# each probe's run, the median of RUNS runs, and its peak resident memory; each run is a Wine
# prefix of its own (tools/wine-run), the same cost for every probe.
#
# Usage: wine_startup.sh WINE_RUN TEMPLATE BENCH_DIR [RUNS]
set -eu
wine_run=$1 template=$2 bench=$3 runs=${4:-7}

work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM

# measure PROBE: "CPU_SECONDS PEAK_KIB", the medians of the runs.
measure() {
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%U %S %M' -o "$work/time" "$wine_run" --template "$template" "$bench/$1.exe" \
            >/dev/null 2>&1
        awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$work/time"
    done >"$work/$1.runs"
    echo "$(cut -d' ' -f1 "$work/$1.runs" | sort -n | sed -n "$(((runs + 1) / 2))p") $(cut -d' ' -f2 "$work/$1.runs" | sort -n | sed -n "$(((runs + 1) / 2))p")"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

"$wine_run" --template "$template" --linux true # the template, made once
echo "Start-up to the first frame under Wine $(wine --version) (median of $runs runs: CPU seconds, peak KiB)"
printf '  %-24s %8s %10s\n' probe cpu memory
for probe in empty_window_probe text_window_probe controls_window_probe startup_probe; do
    read -r cpu kib <<<"$(measure "$probe")"
    eval "cpu_$probe=$cpu kib_$probe=$kib"
    printf '  %-24s %8s %10s\n' "$probe" "$cpu" "$kib"
done
echo "  ratios, program / empty window:      cpu $(ratio "$cpu_startup_probe" "$cpu_empty_window_probe")  memory $(ratio "$kib_startup_probe" "$kib_empty_window_probe")"
echo "  ratios, program / window with text:  cpu $(ratio "$cpu_startup_probe" "$cpu_text_window_probe")  memory $(ratio "$kib_startup_probe" "$kib_text_window_probe")"
echo "  ratios, program / same controls:     cpu $(ratio "$cpu_startup_probe" "$cpu_controls_window_probe")  memory $(ratio "$kib_startup_probe" "$kib_controls_window_probe")"
