#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Uses the real program as a blind user does, with the real Orca screen reader, and checks what
# Orca says. Everything runs in a session of its own: Xvfb with openbox, a private session bus,
# the AT-SPI bus, speech-dispatcher speaking into libao's null output, and Orca in its desktop
# layout with the Italian messages, its debug log written through a pseudo-terminal so that each
# line arrives as it is written. The keys go in through xdotool one at a time, each once Orca has
# handled the one before (and, for a key that moves the focus, the focus event after it); every
# check waits for the "SPEECH OUTPUT" lines that Orca logs after a key.
#
# Checked: the focus at start-up and the keys typed there, "where am I"; the Tab round, each stop
# announced once, the empty name field read as empty; a search that finds a name (the six values,
# those cut off on the screen marked as such) and the values in flat review; the tooltip of a
# value cut off; a search that finds nothing; the name list opened and a name picked from it.
# Reported: how long Orca took over each echoed key and the slowest event it handled. Then the
# window is closed and the program must end, having written nothing.
#
# Usage: orca_test.sh PROGRAM NAMES_TXT
#   NAMES_TXT is the name table the program is built from; the values expected come from it.
# Exits 77 (skipped) when an Orca of this user is already running: Orca allows one per user and
# "--replace" would end it.
set -u

program=${1:?usage: orca_test.sh PROGRAM NAMES_TXT}
names=${2:?usage: orca_test.sh PROGRAM NAMES_TXT}
here=$(cd "$(dirname "$0")" && pwd)

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"
. "$here/a11y_session.sh"

require_tools Xvfb openbox xprop dbus-daemon dbus-send xdotool orca speech-dispatcher script
[ -x "$program" ] || die "no program at $program"
[ -r "$names" ] || die "no name table at $names"
# An Orca that a test run just before this one ended may still be on its way out.
other_orca() { pgrep -u "$(id -u)" -x orca >/dev/null 2>&1; }
no_other_orca() { ! other_orca; }
if ! wait_for 20 no_other_orca; then
    echo "SKIP: an Orca of this user is running; this test would replace it"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-orca.XXXXXX") || die "cannot make a temporary folder"
keep=${VIRABEL_KEEP_ORCA_LOG:-0} # 1 keeps Orca's log also when every check passes
orca_pid=""
cleanup() {
    # Orca is not this shell's child: it is waited for here until it has gone, so that the next
    # run does not find it.
    if [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null; then
        orca_gone() { ! kill -0 "$orca_pid" 2>/dev/null; }
        wait_for 10 orca_gone || kill -KILL "$orca_pid" 2>/dev/null
    fi
    stop_started
    if [ "$keep" -eq 1 ]; then
        echo "Orca's log and the program's output are kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

clean_session "$work"
unset QT_ACCESSIBILITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE SPEECHD_ADDRESS
export GSETTINGS_BACKEND=memory
# Orca keeps its settings in HOME and the XDG folders, libao reads HOME/.libao: all private.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# Orca's messages in Italian, as the program's.
export LANGUAGE=it LANG=C.UTF-8 LC_ALL=C.UTF-8

start_display "$work"
start_window_manager "$work"
start_session_bus "$work"
start_accessibility_bus "$work"

# --- speech: speech-dispatcher with espeak-ng, its sound going nowhere ---

printf 'default_driver=null\nquiet\n' >"$HOME/.libao"
cp -r /etc/speech-dispatcher "$work/speechd"
echo 'AudioOutputMethod "libao"' >>"$work/speechd/speechd.conf"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --communication-method unix_socket --socket-path "$work/speechd.sock" \
    --log-dir "$work/speechd-log" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)
speech_ready() { [ -S "$work/speechd.sock" ]; }
wait_for 20 speech_ready || die "speech-dispatcher did not start: $(cat "$work/speechd.out")"
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"

# --- Orca ---

# Orca writes its debug log to the pseudo-terminal that script gives it, line by line, and script
# copies it into orca.log as it comes. "exec" leaves Orca as script's only child, ended by its id.
log="$work/orca.log"
script -q -f -c "exec orca --replace --debug-file /dev/stdout" "$log" </dev/null >/dev/null 2>&1 &
script_pid=$!
pids+=("$script_pid")
orca_started() { grep -q "Starting ATSPI registry" "$log"; }
wait_for 60 orca_started || die "Orca did not start: $(tail -n 20 "$log")"
orca_pid=$(pgrep -P "$script_pid" | head -n 1)
orca_ready() { grep -q "SPEECH OUTPUT" "$log"; }
wait_for 60 orca_ready || die "Orca said nothing at start: $(tail -n 20 "$log")"

# --- reading what Orca says ---

# The spoken lines from the log, from line FROM of the log on: "time<TAB>text". Orca writes each
# as SPEECH OUTPUT: 'text' followed by the voice, as {...} or [...].
speech_from() {
    tr -d '\r' <"$log" | tail -n "+$1" |
        sed -E -n "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)' ?(\{.*\}|\[.*\])?$/\1\t\2/p"
}
mark=1
# Starts a new step: what is said from now on belongs to it.
new_step() { mark=$(($(tr -d '\r' <"$log" | wc -l) + 1)); }
said() { speech_from "$mark" | cut -f 2; }
said_matching() { said | grep -E -- "$1"; }
# expect DESCRIPTION REGEX: waits for a spoken line of this step that matches REGEX.
expect() {
    local what=$1 pattern=$2
    has_spoken() { said_matching "$pattern" >/dev/null; }
    if wait_for 20 has_spoken; then
        ok "$what"
    else
        fail "$what: Orca said $(said | tr '\n' '|')"
    fi
}
# count_of REGEX: how many spoken lines of this step match REGEX.
count_of() { said_matching "$1" | wc -l; }
# expect_once DESCRIPTION REGEX: as expect, and then, once Orca has gone quiet, exactly one line.
expect_once() {
    local what=$1 pattern=$2 count
    expect "$what" "$pattern"
    settle
    count=$(count_of "$pattern")
    [ "$count" -eq 1 ] || fail "$what: said $count times: $(said | tr '\n' '|')"
}
expect_none() {
    local what=$1 pattern=$2
    settle
    if said_matching "$pattern" >/dev/null; then
        fail "$what: Orca said $(said_matching "$pattern" | tr '\n' '|')"
    else
        ok "$what"
    fi
}
# Waits until the log has not grown for 0.7 seconds: Orca has handled what came. Whether more is
# still to come shows nowhere but in the quiet, so this is how a check that a line is said once,
# or not at all, knows that Orca has finished.
settle() {
    local size previous=-1 tenths=300
    while size=$(stat -c %s "$log") && [ "$size" != "$previous" ] && [ "$tenths" -gt 0 ]; do
        previous=$size
        sleep 0.7
        tenths=$((tenths - 7))
    done
}
# count_in_log TEXT: how many lines of the log hold TEXT.
count_in_log() { tr -d '\r' <"$log" | grep -c -F -- "$1"; }
key_handled='^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT: '
focus_handled='^^^^^ PROCESS OBJECT EVENT object:state-changed:focused ^^^^^'
# press KEY WHAT: presses KEY (a key or a combination such as ctrl+a) as xdotool names it, and
# waits until Orca has handled the release of each key in it and, if WHAT is "focus", the next
# focus event too, so that the next key comes after Orca has taken this one.
press() {
    local k=$1 what=$2 releases focus parts
    parts=$(($(tr -cd + <<<"$k" | wc -c) + 1))
    releases=$(($(count_in_log "$key_handled") + parts))
    focus=$(($(count_in_log "$focus_handled") + 1))
    handled() {
        [ "$(count_in_log "$key_handled")" -ge "$releases" ] &&
            { [ "$what" != focus ] || [ "$(count_in_log "$focus_handled")" -ge "$focus" ]; }
    }
    if [ "${#k}" -eq 1 ]; then
        xdotool type --delay 0 "$k"
    else
        xdotool key --clearmodifiers "$k"
    fi
    wait_for 20 handled || fail "Orca did not handle the key $k${what:+ and the $what that follows it}"
}
# key KEYS...: presses each key as a person does, one after the other as Orca takes them.
key() {
    local k
    for k in "$@"; do press "$k" ""; done
}
# focus_key KEYS...: as key, for keys that move the focus: each waits for the focus event too.
focus_key() {
    local k
    for k in "$@"; do press "$k" focus; done
}
typed() {
    local i
    for ((i = 0; i < ${#1}; i++)); do press "${1:i:1}" ""; done
}
# The seven fields of a name's record, as the window shows them.
record() { grep -m 1 -i "^$1>" "$names"; }
field() { record "$1" | cut -d '>' -f "$2"; }
# A regular expression that matches TEXT literally.
literal() { printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|/]/\\&/g'; }

# --- start-up: the focus is in the covered name field, and the keys typed there are heard ---

new_step
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
expect "at start-up Orca names the window" "^Virabel cornice"
expect "at start-up Orca names the field that has the focus" "^Nome testo"
window_shown() { xdotool search --onlyvisible --name '^Virabel$' >/dev/null; }
wait_for 20 window_shown || die "the window did not show"
wid=$(xdotool search --onlyvisible --name '^Virabel$' | head -n 1)
settle

new_step
typed gherardo
for letter in g h e r a r d o; do
    expect "the key $letter typed at start-up is echoed" "^$letter $"
done
settle
new_step
key KP_Enter
expect "\"where am I\" tells the field and the text typed at start-up" "^gherardo"

# --- the Tab round and a search that finds the name ---

new_step
focus_key Tab
expect_once "Tab onto Trova names the button once" "^Trova pulsante"
new_step
key space
expect "a hit names the name found" "Gherardo"
hit=$(said | tr '\n' ' ')
captions=("Sesso" "Provenienza" "Diffusione" "Derivazione" "Famoso per" "Onomastico")
fields=(7 2 3 4 5 6)
for i in "${!captions[@]}"; do
    value=$(field Gherardo "${fields[i]}")
    # Gherardo's etymology and what the name is known for are cut off on the screen (red).
    case "${captions[i]}" in
        Derivazione | "Famoso per") mark_text=", testo tagliato" ;;
        *) mark_text="" ;;
    esac
    if grep -q -F -- "${captions[i]}$mark_text: $value" <<<"$hit"; then
        ok "a hit speaks ${captions[i]}${mark_text:+ (marked cut off)}"
    else
        fail "a hit does not speak \"${captions[i]}$mark_text: $value\": Orca said $hit"
    fi
done
settle
new_step
key KP_Up KP_Page_Up
expect "flat review reaches the values" "^Sesso: $(literal "$(field Gherardo 7)")$"

# The mouse resting on a value cut off on the screen brings up its tooltip, which is told too.
settle
new_step
left=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
# "Famoso per" is laid out at 1440, 1560 twips: 96, 104 pixels into the window's inner area.
xdotool mousemove $((left + 106)) $((top + 109))
expect "the tooltip of a value cut off is told" "$(literal "$(field Gherardo 5 | cut -c 1-40)")"
xdotool mousemove 0 0
settle

new_step
focus_key Tab
expect_once "Tab onto the filter names it once" "^Sesso da elencare casella combinata"
[ "$(count_of '^M/F')" -eq 1 ] && ok "the filter's text is said once" ||
    fail "the filter's text is said $(count_of '^M/F') times: $(said | tr '\n' '|')"
expect_none "leaving a field says nothing of its selection" "non selezionato"

new_step
focus_key Tab
expect_once "Tab onto the empty name field names it once" "^Nome casella combinata"
expect_none "the empty name field reads as empty" "^Nome\.?$"

# --- a name typed into the name field that the table does not hold ---

new_step
typed xyz
for letter in x y z; do
    expect "the key $letter typed into the name field is echoed" "^$letter $"
done
settle
new_step
focus_key Tab
expect_once "Tab onto the covered field names it once" "^Nome testo"
new_step
focus_key Tab
expect "Tab onto Trova names the button" "^Trova pulsante"
settle
new_step
key space
expect "a miss is spoken" "Nome non trovato"

# --- a name picked from the list ---

new_step
focus_key Tab Tab
expect "Tab back onto the name field reads what it holds" "^xyz"
settle
new_step
key KP_Enter
expect "\"where am I\" in the name field names it" "^Nome casella combinata"
settle
new_step
key_errors_before=$(grep -c keyEventError "$work/stderr")
key ctrl+a BackSpace
focus_key alt+Down
first=$(sed -n 1p "$names" | cut -d '>' -f 1)
expect "opening the list speaks the name highlighted in it" "^$(literal "$first")"
settle
echo "note: opening the list, Orca said: $(said | tr '\n' '|')"
# Orca 43 counts a list's items one by one, by their role, when the list comes into the focus's
# path (0.2 to 0.5 seconds for the 997 names), and answers no key meanwhile; Qt waits 100 ms for
# Orca to take each key event and then writes a keyEventError line (see the end).
list_key_errors=$(($(grep -c keyEventError "$work/stderr") - key_errors_before))
[ "$list_key_errors" -eq 0 ] ||
    echo "note: while Orca took in the opened list, $list_key_errors key event(s) timed out"
new_step
focus_key Down
second=$(sed -n 2p "$names" | cut -d '>' -f 1)
expect "moving in the list speaks the name" "^$(literal "$second")\.?$"
settle
new_step
focus_key Return
expect_once "the name picked is spoken once" "^$(literal "$second")"

# --- how long Orca took over each echoed key ---

tr -d '\r' <"$log" | awk '
    /^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: / { key = $0; sub(/^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: /, "", key); sub(/ vvvvv$/, "", key) }
    /TOTAL PROCESSING TIME:/ && key != "" { t = $NF; print key, t; key = "" }
' >"$work/key-times"
echo "Orca's processing time per key press, in seconds:"
sed 's/^/    /' "$work/key-times" | tr '\n' ';' | sed 's/;    /; /g'
echo
awk '{ if ($NF > max) max = $NF; sum += $NF; n++ } END { if (n) printf "keys: %d, mean %.4f s, longest %.4f s\n", n, sum / n, max }' "$work/key-times"
# Orca answers a key only once it has handled what came before it: a slow event makes the next
# key wait as well.
tr -d '\r' <"$log" | awk '
    /^vvvvv PROCESS OBJECT EVENT / { ev = $0; sub(/^vvvvv PROCESS OBJECT EVENT /, "", ev); sub(/ vvvvv$/, "", ev) }
    /TOTAL PROCESSING TIME:/ && ev != "" { if ($NF > max) { max = $NF; which = ev }; ev = "" }
    END { printf "the longest of the events Orca handled: %s, %.4f s\n", which, max }'


# --- closing ---

# Qt waits 100 ms for Orca to take each key event (press and release), then writes a
# keyEventError line and goes on. A program that makes Orca search its window for each key gets
# one for nearly every key; one that does not, only where Orca itself is slow: as the list opens
# (above), or when the machine is so loaded that Orca's own work takes longer. Those are noted;
# a quarter or more of the key events timing out fails.
key_errors=$(grep -c keyEventError "$work/stderr")
keys=$(wc -l <"$work/key-times")
if [ "$key_errors" -ge $(((2 * keys + 3) / 4)) ]; then
    fail "$key_errors of the $((2 * keys)) key events timed out waiting for Orca"
else
    ok "key events do not wait for Orca ($key_errors of $((2 * keys)) timed out)"
    # Those lines are accounted for; the rest of what the program wrote must be nothing.
    grep -v "keyEventError" "$work/stderr" >"$work/stderr.rest"
    mv "$work/stderr.rest" "$work/stderr"
fi
close_and_expect_end "${wid:-0}" "$program_pid" "$work"

[ "$failures" -eq 0 ] || { keep=1; die "some checks failed"; }
echo "all checks passed"
