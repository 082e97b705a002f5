#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Uses the real program as a blind user does, with the real Orca screen reader, and checks what
# Orca says. Everything runs in a session of its own: Xvfb with openbox, a private session bus,
# the AT-SPI bus with its registry, speech-dispatcher speaking into libao's null output, private
# runtime, home, configuration, data and cache folders, and Orca in its desktop layout with the
# Italian messages, its debug log written through a pseudo-terminal so that each line arrives as
# it is written. Orca keeps to one instance for each user, which it finds by the process list;
# it runs in a process namespace of its own, where it sees no other Orca: one that someone uses
# elsewhere on the machine neither stops this test nor is touched by it.
# Each key goes in through xdotool once Orca has spoken what the key before it brought, and must
# bring its own speech within a bounded wait, or the check fails naming the key and what Orca
# said ("SPEECH OUTPUT" lines in the log).
#
# Checked: the focus at start-up and the keys typed there, "where am I", and what the covered
# field is said to be; the Tab round, each stop announced once, the empty name field read as
# empty, "where am I" there naming it with no place in the list, how its list opens, "where am I"
# in the open list picking nothing; Trova pressed with the space bar and with Enter; a search that
# finds a name (the six values, those cut off on the screen marked as such); flat review of the
# controls as they show, without the covered field's text, and of the values, cut off where they
# are; the tooltip of a value cut off; the collapse as the focus arrives in the filter, and flat
# review of the collapsed window; a search that finds nothing; the name list opened, a name picked
# from it, and keys pressed quickly in it; the name field emptied by the user keeping its name;
# each change of the filter said once, the name field emptied by a new list told, and "where am
# I" there.
# Orca's log must hold no error or warning over the window, and no key may have waited for Orca's
# answer. Then the window is closed and the program must end, having written nothing to the
# console.
#
# Usage: orca_test.sh PROGRAM NAMES_TXT
#   NAMES_TXT is the name table the program is built from; the values expected come from it.
set -u

program=${1:?usage: orca_test.sh PROGRAM NAMES_TXT}
names=${2:?usage: orca_test.sh PROGRAM NAMES_TXT}
here=$(cd "$(dirname "$0")" && pwd)

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"
. "$here/a11y_session.sh"

require_tools Xvfb openbox xprop xwininfo dbus-daemon dbus-send xdotool orca speech-dispatcher \
    script unshare
[ -x "$program" ] || die "no program at $program"
[ -r "$names" ] || die "no name table at $names"
# Orca's own process list: a process namespace with /proc mounted afresh. A user who is not root
# gets one in a user namespace that maps the user to itself, so that the buses still know them.
private_processes=(unshare --pid --fork --kill-child=SIGTERM --mount-proc)
[ "$(id -u)" -eq 0 ] || private_processes+=(--map-current-user)
# The new /proc must not reach the machine's. Where /proc passes mounts on to other namespaces,
# the namespace's mounts are made private (unshare's default); where it does not, they are left
# as they are, which is all that a chroot allows (its / is no mount point to be made private).
awk '$5 == "/proc"' /proc/self/mountinfo | grep -q ' shared:' ||
    private_processes+=(--propagation unchanged)
unshare_said=$("${private_processes[@]}" true 2>&1) ||
    die "cannot give Orca a process namespace of its own ($unshare_said);" \
        "a user who is not root needs unprivileged user namespaces"

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-orca.XXXXXX") || die "cannot make a temporary folder"
keep=${VIRABEL_KEEP_ORCA_LOG:-0} # 1 keeps Orca's log also when every check passes
orca_pid=""
cleanup() {
    # Orca is not this shell's child: it is waited for here until it has gone.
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
# Italian, as the program: Orca's messages, and the names of roles that the AT-SPI library gives
# it, which it translates in the locale only (not by LANGUAGE alone). The locale is made here
# from the system's sources, since a machine need not have it built.
[ -r /usr/share/i18n/locales/it_IT ] ||
    die "the Italian locale's sources are missing (package locales)"
mkdir "$work/locale"
localedef -i it_IT -c -f UTF-8 "$work/locale/it_IT.UTF-8" >"$work/localedef.log" 2>&1
[ -r "$work/locale/it_IT.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES" ] ||
    die "cannot make the Italian locale: $(cat "$work/localedef.log")"
# Orca and the program take it; this shell stays in its own.
italian=(env LOCPATH="$work/locale" LANGUAGE=it LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8)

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
# copies it into orca.log as it comes. "exec" leaves unshare as script's only child (env execs it),
# and Orca as unshare's: each is ended by its id, and Orca with unshare at the latest.
log="$work/orca.log"
orca_command=$(printf '%q ' "${italian[@]}" "${private_processes[@]}" orca --debug-file /dev/stdout)
script -q -f -c "exec $orca_command" "$log" </dev/null >/dev/null 2>&1 &
script_pid=$!
pids+=("$script_pid")
# Orca has started once it speaks: it says that the screen reader is on.
orca_spoke() { tr -d '\r' <"$log" | grep -q " - SPEECH OUTPUT: "; }
# Orca that will not start ends at once, saying why.
spoke_or_ended() { orca_spoke || ! kill -0 "$script_pid" 2>/dev/null; }
wait_for 60 spoke_or_ended && orca_spoke ||
    die "Orca did not start: $(tr -d '\r' <"$log" | grep -v 'Clearing' | tail -n 20)"
unshare_pid=$(pgrep -P "$script_pid" | head -n 1)
orca_pid=$(pgrep -P "${unshare_pid:-0}" | head -n 1)
[ -n "$orca_pid" ] || die "Orca's process is not under $script_pid"
# Another Orca elsewhere on the machine is out of this one's sight only in a namespace of its own.
if [ "$(readlink "/proc/$orca_pid/ns/pid")" != "$(readlink /proc/self/ns/pid)" ]; then
    ok "Orca runs in a process namespace of its own"
else
    fail "Orca shares this machine's process list: it would see any other Orca of this user"
fi

# --- reading what Orca says ---

# The spoken lines from the log, from line FROM of the log on: "time<TAB>text". Orca writes each
# as SPEECH OUTPUT: 'text' followed by the voice, as {...} or [...], which may go on over the
# next lines.
speech_from() {
    tr -d '\r' <"$log" | tail -n "+$1" |
        sed -E -n "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)' ?(\{.*|\[.*)?$/\1\t\2/p"
}
mark=1
# Starts a new step: what is said from now on belongs to it.
new_step() { mark=$(($(tr -d '\r' <"$log" | wc -l) + 1)); }
said() { speech_from "$mark" | cut -f 2; }
said_matching() { said | grep -E -- "$1"; }
# What Orca said in this step, on one line.
said_text() {
    local text
    text=$(said | tr '\n' '|')
    echo "${text:-nothing}"
}
# How long Orca may take to speak what a key brings.
speech_wait=20
# wait_for_speech REGEX: waits up to speech_wait seconds for a spoken line of this step that
# matches REGEX.
wait_for_speech() {
    local pattern=$1
    has_spoken() { said_matching "$pattern" >/dev/null; }
    wait_for "$speech_wait" has_spoken
}
# expect DESCRIPTION REGEX: a spoken line of this step matches REGEX, within the wait.
expect() {
    local what=$1 pattern=$2
    if wait_for_speech "$pattern"; then
        ok "$what"
    else
        fail "$what: Orca said $(said_text)"
    fi
}
# count_of REGEX: how many spoken lines of this step match REGEX.
count_of() { said_matching "$1" | wc -l; }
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
# once DESCRIPTION REGEX: once Orca has gone quiet, exactly one line of this step matches REGEX.
once() {
    local what=$1 pattern=$2 count
    settle
    count=$(count_of "$pattern")
    [ "$count" -eq 1 ] && ok "$what once" || fail "$what: said $count times: $(said_text)"
}
# none DESCRIPTION REGEX: once Orca has gone quiet, no line of this step matches REGEX.
none() {
    local what=$1 pattern=$2
    settle
    if said_matching "$pattern" >/dev/null; then
        fail "$what: Orca said $(said_matching "$pattern" | tr '\n' '|')"
    else
        ok "$what"
    fi
}
# key KEY REGEX WHAT: starts a step, presses KEY (a character, a key or a combination such as
# ctrl+a, as xdotool names them) and waits for Orca to speak a line matching REGEX, WHAT the key
# brings; if none comes within the wait, the check fails naming the key and what Orca said. The
# time from the key to that line goes into WORK/latencies.
key() {
    local k=$1 pattern=$2 what=$3 sent heard
    new_step
    sent=$(date +%T.%N) # the clock of Orca's log
    local came=""
    if [ "${#k}" -eq 1 ]; then
        xdotool type --delay 0 "$k"
    elif [[ $k == *+* ]]; then
        # A combination is held as a person holds it: the modifiers stay down until the speech
        # has come and Orca has gone quiet. Let go at once, as xdotool's key does, Control is up
        # before the program has selected anything, and Orca 51 then takes the selection for one
        # the program made of itself and says nothing of it; let go while Orca 43 still works
        # through what opening the name list brought, on a loaded machine, and the release waits.
        xdotool keydown ${k%+*} key "${k##*+}"
        wait_for_speech "$pattern" && came=yes || came=no
        settle
        xdotool keyup ${k%+*}
    else
        # Held for a tenth of a second, as a finger holds it. A key let go at once can reach Orca
        # 51 let go before it has handled the press, and its flat review then takes the press for
        # one from before and reads the same line again.
        xdotool keydown --clearmodifiers "$k" sleep 0.1 keyup "$k"
    fi
    [ -n "$came" ] || { wait_for_speech "$pattern" && came=yes || came=no; }
    if [ "$came" = yes ]; then
        ok "$what (key $k)"
        heard=$(speech_from "$mark" | awk -F '\t' -v p="$pattern" '$2 ~ p { print $1; exit }')
        printf '%s\t%s\t%s\n' "$k" "$sent" "$heard" >>"$work/latencies"
    else
        fail "the key $k did not bring $what within $speech_wait s: Orca said $(said_text)"
    fi
}
# typed TEXT: each character typed brings its echo.
typed() {
    local i c
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        key "$c" "^$c ?$" "the letter $c is echoed"
    done
}
# role_words ROLE...: the names of the roles (as pyatspi's Role names them: FRAME, PUSH_BUTTON)
# in Italian, one a line, as Orca says them: it has them from the AT-SPI library, whose names and
# their translation change between releases ("push button", "pulsante" on Debian 12; "button",
# untranslated, on Debian 13; "button", "pulsante" on unstable).
role_words() {
    /usr/bin/python3 - "$@" <<'EOF'
import gettext
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

italian = gettext.translation("at-spi2-core", languages=["it"], fallback=True)
for name in sys.argv[1:]:
    print(italian.gettext(Atspi.role_get_name(getattr(Atspi.Role, name))))
EOF
}
{ read -r frame_word && read -r text_word && read -r button_word && read -r combo_word; } \
    < <(role_words FRAME TEXT PUSH_BUTTON COMBO_BOX)
[ -n "${combo_word:-}" ] || die "cannot read the names of roles from the AT-SPI library"
# Orca's major version, where its words differ ("43.1"; "Orca version 51.1, AT-SPI2 version ...").
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9][0-9]*' | head -n 1)
[ -n "$orca_major" ] || die "cannot tell Orca's version"
# The Qt release the program runs on, where what it does differs ("8" for 6.8).
qt_minor=$(readlink -f "$(ldd "$program" | awk '/libQt6Core\.so/ { print $3 }')" |
    sed -n 's/.*\.so\.6\.\([0-9][0-9]*\)\..*/\1/p')
[ -n "$qt_minor" ] || die "cannot tell which Qt the program runs on"
# The seven fields of a name's record, as the window shows them.
record() { grep -m 1 -i "^$1>" "$names"; }
field() { record "$1" | cut -d '>' -f "$2"; }
# A regular expression that matches TEXT literally.
literal() { printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|/]/\\&/g'; }

# --- the keys, as Qt's AT-SPI bridge hands each to Orca ---

# The bridge hands each key to the screen reader through the registry and waits 100 ms for its
# word, then lets the key go on: a key that gets no answer in time has waited. Every such call and
# its answer are watched on the accessibility bus, with their times.
dbus-monitor --address "$a11y_address" --profile \
    "type='method_call',interface='org.a11y.atspi.DeviceEventController',member='NotifyListenersSync'" \
    "type='method_return'" "type='error'" >"$work/keys.monitor" 2>"$work/monitor.err" &
pids+=($!)
monitor_ready() { grep -q '^#type' "$work/keys.monitor"; }
wait_for 20 monitor_ready || die "cannot watch the accessibility bus: $(cat "$work/monitor.err")"

# --- start-up: the focus is in the covered name field, and the keys typed there are heard ---

new_step
program_mark=$mark
"${italian[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
expect "at start-up Orca names the window" "^Virabel( $frame_word)?\.?$"
expect "at start-up Orca names the field that has the focus" "^Nome $text_word"
expect "at start-up Orca tells that the field lies under the name box" \
    "Questo campo non si vede: sta sotto la casella Nome"
window_shown() { xdotool search --onlyvisible --name '^Virabel$' >/dev/null; }
wait_for 20 window_shown || die "the window did not show"
wid=$(xdotool search --onlyvisible --name '^Virabel$' | head -n 1)
settle

typed gherardo
settle
key KP_Enter "^gherardo" "\"where am I\" tells the text typed at start-up"

# --- the Tab round and a search that finds the name ---

key Tab "^Trova $button_word" "Tab onto Trova names the button"
once "Trova is named" "^Trova $button_word"
key space "Gherardo" "a hit names the name found"
settle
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
# Flat review: the line of the controls as it shows (the empty name field, read by its name, and
# not the text typed into the field beneath it; the filter by the text it shows), then the first
# line of values.
key KP_Up "^Nome: Nome M/F Trova$" "flat review reads the line of the controls as it shows"
settle
key KP_Page_Up "^Sesso: $(literal "$(field Gherardo 7)")$" "flat review reaches the values"
settle
key KP_Page_Up "^Provenienza: " "flat review reads the origin"
settle
key KP_Page_Up "^Diffusione: " "flat review reads the spread"
settle
# The etymology is cut off on the screen: its line says so, and so does the value itself.
key KP_Page_Up "^Derivazione, testo tagliato: $(literal "$(field Gherardo 4 | cut -d ' ' -f 1-3)")" \
    "flat review reads the etymology as cut off"
settle
# The caption's words, then the value's first.
for word in testo tagliato; do
    key KP_Right "^$word" "flat review moves word by word"
    settle
done
key KP_Right "^$(literal "$(field Gherardo 4 | cut -d ' ' -f 1)") ?$" "flat review moves into the value"
settle
# What is said of the object under review: its name on Orca 43, its text and description on Orca
# 48. Orca 51 takes the press of Insert for input that ends the review, and presents the focus.
if [ "$orca_major" -lt 51 ]; then
    key Insert+KP_Begin "^Derivazione, testo tagliato|Testo tagliato: qui si legge intero" \
        "the value under review is said to be cut off"
fi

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

key Tab "^Sesso da elencare $combo_word" "Tab onto the filter names it"
once "the filter is named" "^Sesso da elencare $combo_word"
# Orca 43 says a combo box's text as a line of its own, Orca 48 and later at the end of the line
# that names it.
once "the filter's text is said" "(^| )M/F\.?$"
none "leaving a field says nothing of its selection" "non selezionato"
# The focus arriving in the filter has collapsed the window, as a sighted user sees.
once "arriving in the filter tells that the values went" "non si vedono più"
settle
key KP_Up "^Nome: Nome M/F Trova$" "flat review of the collapsed window reads the line of the controls"
new_step
xdotool key KP_Page_Up
none "flat review of the collapsed window reaches no value" "Sesso|$(literal "$(field Gherardo 2)")"

key Tab "^Nome $combo_word" "Tab onto the empty name field names it"
once "the name field is named" "^Nome $combo_word"
once "the name field tells how its list opens" "Alt\+Freccia giù apre"
none "the empty name field reads as empty" "^Nome\.?$|^Nome $combo_word( modificabile)? Nome\.?$"
# "Where am I" there names it, and tells no place in the list for a text that is none of its names.
key KP_Enter "^Nome $combo_word" "\"where am I\" in the empty name field names it"
none "\"where am I\" in the empty name field tells no place in the list" "[0-9]+ di [0-9]+"

# --- a name typed into the name field that the table does not hold ---

typed xyz
settle
key Tab "^Nome $text_word" "Tab onto the covered field names it"
once "the covered field is named" "^Nome $text_word"
# It holds what was typed into the name field, all of it selected as the focus arrives.
once "the covered field reads its whole text, selected" "^xyz selezionato\.?$"
once "the covered field tells what it is" "Il nome che Trova cerca\. Questo campo non si vede"
key Tab "^Trova $button_word" "Tab onto Trova names the button"
settle
# Enter presses the button that has the focus, as the space bar does.
key Return "Nome non trovato" "Enter on Trova searches: a miss is spoken"

# --- a name picked from the list ---

settle
key Tab "^Sesso da elencare $combo_word" "Tab onto the filter names it"
settle
key Tab "(^| )xyz\.?$" "Tab back onto the name field reads what it holds"
settle
key KP_Enter "^Nome $combo_word" "\"where am I\" in the name field names it"
settle
key ctrl+a "selezionat" "selecting the whole name tells so"
settle
# Orca 43 says the selection is deleted, Orca 48 the text deleted. Orca 51 tells what BackSpace
# deletes only when it is not the whole selection, so there the key's echo is all it says.
if [ "$orca_major" -ge 51 ]; then
    key BackSpace "^spazio di ritorno ?$" "BackSpace over the selection is echoed"
else
    key BackSpace "eliminat|^xyz\.?$" "deleting the selection tells so"
fi
settle
# The field emptied keeps its name while the focus stays in it.
key KP_Enter "^Nome( $combo_word|\\.?$)" "\"where am I\" in the name field emptied names it"
settle
first=$(sed -n 1p "$names" | cut -d '>' -f 1)
key alt+Down "^$(literal "$first")" "opening the list speaks the name highlighted in it"
# It shows selected, as the name Enter picks, and is not said to be otherwise.
none "the name highlighted as the list opens is not said to be unselected" "non selezionat"
echo "note: opening the list, Orca said: $(said_text)"
second=$(sed -n 2p "$names" | cut -d '>' -f 1)
key Down "^$(literal "$second")\.?$" "moving in the list speaks the name"
settle
# "Where am I" (keypad Enter) in the open list tells where the highlight is, and is Orca's alone:
# the list stays open and nothing is picked, so the name field is not said again.
key KP_Enter "$(literal "$second")" "\"where am I\" in the list names the name highlighted"
none "\"where am I\" in the list picks nothing" "^Nome $combo_word"
key Return "(^| )$(literal "$second")\.?$" "the name picked is spoken"
once "the name picked is spoken" "(^| )$(literal "$second")\.?$"

# Keys pressed quickly, as a user who knows the list presses them, are taken at once: no key waits
# for Orca (which the check of the keys at the end fails on). Orca 43 counts the
# list's 997 items one call at a time as it opens, for about a third of a second, and a key
# pressed meanwhile waits; Orca 48 and later read the count at once.
if [ "$orca_major" -ge 48 ]; then
    settle
    new_step
    xdotool keydown alt key Down keyup alt sleep 0.05 key Down sleep 0.05 key Down
    expect "keys pressed quickly in the list are spoken" "^$(literal "$(sed -n 4p "$names" | cut -d '>' -f 1)")"
    settle
    key Escape "(^| )$(literal "$second")\.?$" "closing the list leaves the name picked"
fi

# --- the sex filter: each change of its text is said once, and "where am I" names it ---

# (Rebuilding the name list empties the name field from Qt 6.8 on, so this comes last.) After a
# search that finds the name picked, so that the focus arriving in the filter collapses the window
# once more: a screen reader told that the window's children changed may forget what it knew of
# the filter, and must not then say a change twice.
settle
key Tab "^Nome $text_word" "Tab onto the covered field names it"
settle
key Tab "^Trova $button_word" "Tab onto Trova names the button"
settle
key space "^(notifica )?$(literal "$second")[ .]" "a hit names the name picked"
settle
key Tab "^Sesso da elencare $combo_word" "Tab onto the filter names it"
once "arriving in the filter tells again that the values went" "non si vedono più"
settle
# The first Down picks "M/F", the text it holds already: the filter's text does not change, and is
# not said. The list is rebuilt all the same, which from Qt 6.8 on empties the name field (it
# holds the name picked): that is told, since the field is not where the focus is.
new_step
xdotool key Down
settle
none "picking the text the filter holds says nothing" "(^| )M/F\.?$"
if [ "$qt_minor" -ge 8 ]; then
    once "the name field emptied by the new list is told" "^M/F: la casella Nome ora è vuota"
fi
for step in "Down M" "Down F" "Up M"; do
    key "${step% *}" "(^| )${step#* }\.?$" "the filter's change to ${step#* } is said"
    once "the filter's change to ${step#* } is said" "(^| )${step#* }\.?$"
done
key KP_Enter "^Sesso da elencare" "\"where am I\" in the filter names it"
once "\"where am I\" in the filter tells its text" "(^| )M\.?$"
key Up "(^| )M/F\.?$" "the filter's change back to M/F is said"

# --- how long Orca took to speak what each key brought ---

LC_ALL=C awk -F '\t' '
    function seconds(clock, parts) { split(clock, parts, ":"); return parts[1] * 3600 + parts[2] * 60 + parts[3] }
    {
        t = seconds($3) - seconds($2); if (t < 0) t += 86400
        n++; sum += t; if (t > max) { max = t; slowest = $1 }
    }
    END { if (n) printf "note: %d keys, from key to speech %.3f s on average, at most %.3f s (%s)\n", n, sum / n, max, slowest }
' "$work/latencies"

# --- closing ---

# Orca's own account of what it met, from the program's start to the closing: no error or warning
# of Orca's over the window's tree or its events. Orca tries a braille display whenever it
# presents something, and with no BRLTTY running logs that with a traceback; that is Orca's
# set-up, not the program. The closing itself is left out: Orca then meets a window going away.
orca_complaints=$(tr -d '\r' <"$log" | tail -n "+$program_mark" | awk '
    /^Traceback / { tracing = 1; trace = $0; next }
    tracing && !/^[0-9][0-9]:/ { trace = trace " " $0; next }
    tracing { tracing = 0; if (trace !~ /brlapi|braille/) print trace }
    / - (ERROR|WARNING|EXCEPTION): / && !/BRAILLE|[Bb]rl[Aa][Pp][Ii]/ { print }
    END { if (tracing && trace !~ /brlapi|braille/) print trace }')
if [ -z "$orca_complaints" ]; then
    ok "Orca's log has no error or warning over the window"
else
    fail "Orca's log has errors or warnings over the window: $orca_complaints"
fi

# No key may wait for Orca: each of the bridge's calls has its answer within the 100 ms the bridge
# waits. (Then the bridge lets the key go on, and notes it; the program keeps that note off the
# console, as it tells a user nothing.)
waited=$(LC_ALL=C awk -F '\t' '
    $1 == "mc" && $8 == "NotifyListenersSync" { asked[$4 " " $3] = $2; keys++ }
    ($1 == "mr" || $1 == "err") && (($5 " " $6) in asked) {
        took = $2 - asked[$5 " " $6]
        if ($1 == "err" || took > 0.1) printf "%s%s after %.3f s", (n++ ? ", " : ""), $1, took
        delete asked[$5 " " $6]
    }
    END {
        for (call in asked) printf "%sno answer", (n++ ? ", " : "")
        printf "\t%d\n", keys
    }' "$work/keys.monitor")
keys=${waited##*$'\t'}
waited=${waited%$'\t'*}
if [ "$keys" -gt 0 ] && [ -z "$waited" ]; then
    ok "no key waited for Orca ($keys key events, each answered within 100 ms)"
else
    fail "keys waited for Orca: ${waited:-none of $keys key events was watched}"
fi

close_and_expect_end "${wid:-0}" "$program_pid" "$work"

[ "$failures" -eq 0 ] || { keep=1; die "some checks failed"; }
echo "all checks passed"
