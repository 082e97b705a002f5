#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the running program's window through AT-SPI, as a screen reader reads it, and uses it
as a person would: types a name at start-up, presses "Trova" through its action, goes round the
controls with Tab, types other names (one stored twice) and ones the program does not know.
Checks the names of the controls, what the focus lands on, that nothing hidden is exposed and the
covered field is, off the screen, and after each search that every value the window shows is
there, in the group of rows, with its caption as its name and the value as its text, and that
the rows are out of the tree while the window shows none; that every text answers every query for
a piece of it or the box of a range, at any offset, at once; and that the name list, shortened by
the filter as it is read, gives nothing past its end. Prints one line a check and exits with 1 if
any failed.

Usage: a11y_tree.py --pid PID --names NAMES_TXT
Needs python3-pyatspi, a session bus with the accessibility bus, and xdotool on $DISPLAY.
"""

import argparse
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# The value rows as the window lays them out: the caption each value is named after, and the
# field of the name table the value comes from.
VALUE_ROWS = [
    ("Provenienza", 1),
    ("Diffusione", 2),
    ("Derivazione", 3),
    ("Famoso per", 4),
    ("Onomastico", 5),
    ("Sesso", 6),
]

# The controls a person uses, as (role, name).
CONTROLS = [
    (pyatspi.ROLE_COMBO_BOX, "Nome"),
    (pyatspi.ROLE_COMBO_BOX, "Sesso da elencare"),
    (pyatspi.ROLE_PUSH_BUTTON, "Trova"),
]

# What the focus lands on, going round with Tab from the field that has it at start-up, as
# (role, name). Roles are compared as roles: their names as text change between releases of
# AT-SPI ("push button", later "button").
FOCUS_ROUND = [
    (pyatspi.ROLE_PUSH_BUTTON, "Trova"),
    (pyatspi.ROLE_COMBO_BOX, "Sesso da elencare"),
    (pyatspi.ROLE_COMBO_BOX, "Nome"),
    (pyatspi.ROLE_TEXT, "Nome"),  # the field that takes the keys typed at start-up
]

failures = 0


def ok(message):
    print(f"ok: {message}", flush=True)


def fail(message):
    global failures
    failures += 1
    print(f"FAIL: {message}", file=sys.stderr, flush=True)


def check(condition, good, bad):
    if condition:
        ok(good)
    else:
        fail(bad)
    return condition


def pump(seconds):
    """Runs the GLib main loop for a while, so that AT-SPI events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_until(seconds, predicate):
    end = time.monotonic() + seconds
    while True:
        try:
            result = predicate()
        except GLib.Error:
            result = None
        if result or time.monotonic() >= end:
            return result
        pump(0.1)


def states(accessible):
    return set(accessible.getState().getStates())


def text_of(accessible):
    """The object's text, or None if it offers none."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def children(accessible):
    """The object's children as it gives them now. The count and each child are asked for one
    call at a time, and the tree may change between two calls (the window collapses as the focus
    arrives in a combo box): a child asked for past the end of the tree it has become is none, and
    is left out."""
    found = []
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            found.append(child)
    return found


def descendants(accessible):
    """Every object below, leaving out the items of the drop-down lists."""
    found = []
    for child in children(accessible):
        found.append(child)
        if child.getRole() != pyatspi.ROLE_LIST:
            found.extend(descendants(child))
    return found


def describe(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


def round_text(stops):
    """The (role, name) stops of a focus round, for a message."""
    return ", ".join(f"{Atspi.role_get_name(role)} {name!r}" for role, name in stops)


def upper_ascii(text):
    """The text with a to z in upper case and every other character as it is, as the program
    compares names."""
    return "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in text)


def read_records(path):
    """The name table: the fields of each record, by the name with a to z in upper case. Where a
    name is stored more than once, the program shows the first record, so that one is kept."""
    records = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line.endswith("> "):
                continue
            fields = line[:-2].split(">")
            records.setdefault(upper_ascii(fields[0]), fields)
    return records


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


class Window:
    def __init__(self, frame):
        self.frame = frame

    def value_rows(self):
        """The groups of value rows among the window's children."""
        return [c for c in children(self.frame) if c.getRole() == pyatspi.ROLE_PANEL]

    def value_labels(self):
        """The labels by name, in the window and in its group of value rows, a value cut off on
        the screen (and its caption) by the name it has when it is not."""
        labels = {}
        every = children(self.frame)
        for group in self.value_rows():
            every += children(group)
        for child in every:
            if child.getRole() == pyatspi.ROLE_LABEL:
                name = child.name.replace(", testo tagliato", "")
                labels.setdefault(name, []).append(child)
        return labels

    def control(self, role, name):
        return [c for c in children(self.frame) if c.getRole() == role and c.name == name]

    def press_trova(self):
        (button,) = self.control(pyatspi.ROLE_PUSH_BUTTON, "Trova")
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail(f"'Trova' has no Press action, only {names}")
            return
        action.doAction(names.index("Press"))


def in_named_combo_box(accessible):
    """A combo box's edit field goes by the combo box's name: with one of its own, a screen reader
    reads the empty field as holding that name."""
    parent = accessible.parent
    return (accessible.getRole() == pyatspi.ROLE_TEXT and parent is not None
            and parent.getRole() == pyatspi.ROLE_COMBO_BOX and bool(parent.name))


def in_window(frame, accessible):
    """Whether the accessible is shown and lies, in part at least, inside the frame."""
    if not {pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE} <= states(accessible):
        return False
    outer = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x < outer.x + outer.width and outer.x < box.x + box.width
            and box.y < outer.y + outer.height and outer.y < box.y + box.height)


def check_values(window, expected, when):
    """If the window shows values (expected is not None), each value row: one label named after
    its caption, in the group of rows, holding the value shown as its text, on the screen. If it
    does not, no row is in the window's tree."""

    if expected is None:
        def gone():
            labels = window.value_labels()
            return not window.value_rows() and not any(c in labels for c, _ in VALUE_ROWS)
        if wait_until(20, gone):
            ok(f"{when}: the value rows are out of the window's tree")
        else:
            fail(f"{when}: the window's tree holds {[describe(c) for c in window.value_rows()]} "
                 f"and labels {sorted(window.value_labels())}")
        return

    def current():
        labels = window.value_labels()
        seen = {}
        for caption, _ in VALUE_ROWS:
            found = labels.get(caption, [])
            if len(found) != 1:
                return None
            seen[caption] = (text_of(found[0]), in_window(window.frame, found[0]))
        return seen

    def as_expected():
        seen = current()
        if seen is None or len(window.value_rows()) != 1:
            return False
        for caption, field in VALUE_ROWS:
            text, showing = seen[caption]
            if text != expected[field] or not showing:
                return False
        return seen

    if wait_until(20, as_expected):
        ok(f"{when}: every value shows in the group of rows, named by its caption, with the text "
           f"of {expected[0]}")
        return
    seen = current()
    if seen is None or len(window.value_rows()) != 1:
        fail(f"{when}: groups of rows {[describe(c) for c in window.value_rows()]}, value "
             f"labels {sorted((n, len(l)) for n, l in window.value_labels().items())}")
        return
    for caption, field in VALUE_ROWS:
        text, showing = seen[caption]
        if text != expected[field]:
            fail(f"{when}: {caption!r} holds {text!r}, not {expected[field]!r}")
        if not showing:
            fail(f"{when}: {caption!r} is not on the screen")


# The pieces of a text a screen reader asks for, and the offsets it may ask with: -2 for the caret,
# -1 for the end, and offsets past either end, as one read before the text changed may be.
TEXT_BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]


def text_offsets(length):
    return sorted({-2, -1, 0, length // 2, length - 1, length, length + 1, length + 1000,
                   2**31 - 1, -2**31})


def check_text_queries(window, when):
    """Every text in the window answers every query for a piece of it, at every offset and
    boundary, at once (within the library's timeout for a call) and with a piece of what it holds:
    within the text or, outside it, empty; and the box of any range of it, the box of what the
    range holds. A program that does not answer fails here and in every check after it."""
    texts = []
    for accessible in [window.frame] + descendants(window.frame):
        try:
            texts.append((accessible, accessible.queryText()))
        except NotImplementedError:
            pass
    asked = 0
    wrong = []
    for accessible, text in texts:
        whole = text.getText(0, -1)
        for boundary in TEXT_BOUNDARIES:
            for offset in text_offsets(len(whole)):
                for query in (text.getTextAtOffset, text.getTextBeforeOffset,
                              text.getTextAfterOffset):
                    what = (f"{describe(accessible)} {query.__name__}({offset}, {boundary}) "
                            f"of {whole!r}")
                    started = time.monotonic()
                    try:
                        piece, start, end = query(offset, boundary)
                    except GLib.Error as error:
                        fail(f"{when}: no answer to {what}: {error.message}")
                        return
                    asked += 1
                    if time.monotonic() - started > 1:
                        wrong.append(f"{what} took {time.monotonic() - started:.1f} s")
                    elif start == -1 and end == -1:
                        if piece:
                            wrong.append(f"{what}: {piece!r} from -1 to -1")
                    elif not (0 <= start <= end <= len(whole)) or piece != whole[start:end]:
                        wrong.append(f"{what}: {piece!r} from {start} to {end}")
        # The box of a range is that of the characters it holds (with the end of the text, as Qt's
        # bridge counts the range's end in), whatever lies outside the text; a range that holds
        # nothing has none.
        whole_box = None
        for start, end in ((-1, len(whole) + 1), (0, len(whole)), (0, -1), (0, 2**31 - 1),
                           (-2**31, 2**31 - 1), (2**31 - 2, 2**31 - 1)):
            what = f"{describe(accessible)} getRangeExtents({start}, {end}) of {whole!r}"
            started = time.monotonic()
            try:
                box = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
            except GLib.Error as error:
                fail(f"{when}: no answer to {what}: {error.message}")
                return
            asked += 1
            box = tuple(box)
            if box[2:] == (0, 0):
                box = "no box"  # Qt's bridge gives none as (-1, -1, 0, 0) or (0, 0, 0, 0)
            if whole_box is None:
                whole_box = box
            holds_nothing = (len(whole) if end == -1 else end) <= start or start >= len(whole)
            expected = "no box" if holds_nothing else whole_box
            if time.monotonic() - started > 1:
                wrong.append(f"{what} took {time.monotonic() - started:.1f} s")
            elif box != expected:
                wrong.append(f"{what}: {box}, not {expected}")
    check(texts and not wrong,
          f"{when}: {len(texts)} texts answer {asked} queries for pieces of them at once",
          f"{when}: {len(texts)} texts, answers wrong: {wrong[:5]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--names", required=True)
    args = parser.parse_args()
    records = read_records(args.names)

    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for app in children(desktop):
            if app is not None and app.get_process_id() == args.pid:
                return app
        return None

    app = wait_until(20, application)
    if not app:
        fail("the program did not appear on the accessibility bus")
        return
    # Ask the program each time rather than trust what the library remembers.
    app.set_cache_mask(Atspi.Cache.NONE)

    frames = wait_until(20, lambda: [c for c in children(app) if c.getRole() == pyatspi.ROLE_FRAME])
    if not check(frames and len(frames) == 1 and frames[0].name == "Virabel",
                 "one window, a frame named Virabel",
                 f"the program's windows are {[describe(c) for c in children(app)]}"):
        return
    window = Window(frames[0])
    wait_until(20, lambda: pyatspi.STATE_ACTIVE in states(window.frame))

    # Keys typed as the window opens go into the field that has the focus.
    record = records[upper_ascii("gherardo")]
    xdotool("type", "--delay", "20", "gherardo")

    # --- what is there before a search ---

    for role, name in CONTROLS:
        found = window.control(role, name)
        if not found:
            fail(f"no {Atspi.role_get_name(role)} named {name!r}: "
                 f"{[describe(c) for c in children(window.frame)]}")
            continue
        control_states = states(found[0])
        check(len(found) == 1 and {pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING} <= control_states
              and found[0].description,
              f"{describe(found[0])}: focusable, on the screen, described",
              f"{describe(found[0])}: {len(found)} of them, states "
              f"{sorted(pyatspi.stateToString(s) for s in control_states)}, "
              f"description {found[0].description!r}")

    every = descendants(window.frame)
    unnamed = [describe(a) for a in every
               if pyatspi.STATE_FOCUSABLE in states(a) and a.getRole() != pyatspi.ROLE_LIST
               and not a.name and not in_named_combo_box(a)]
    check(not unnamed, "every control that takes the focus has a name, or its combo box's",
          f"controls without a name: {unnamed}")

    # Hidden widgets are not among the window's children; the field covered by the name field is,
    # once, as the text field named "Nome" that has the focus at start-up and the text typed, and
    # that is not showing, as none of it shows. (The value labels lie outside the collapsed window,
    # which is checked below.)
    listed = children(window.frame)
    covered = [c for c in listed if c.getRole() == pyatspi.ROLE_TEXT]
    not_visible = [describe(c) for c in listed
                   if pyatspi.STATE_VISIBLE not in states(c) and c not in covered]
    typed = covered and wait_until(10, lambda: covered[0].queryText().getText(0, -1) == "gherardo")
    covered_states = states(covered[0]) if covered else set()
    check(len(covered) == 1 and covered[0].name == "Nome" and typed
          and pyatspi.STATE_FOCUSED in covered_states
          and not {pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE} & covered_states,
          "the covered field is one text field named Nome, with the focus and the text typed, "
          "and not showing",
          f"text fields: {[describe(c) for c in covered]}, states "
          f"{sorted(pyatspi.stateToString(s) for s in covered_states)}")

    nameless_labels = [describe(c) for c in listed
                       if c.getRole() == pyatspi.ROLE_LABEL and not c.name]
    check(not not_visible and not nameless_labels,
          "nothing hidden is exposed",
          f"hidden: {not_visible}, nameless labels: {nameless_labels}")

    # The window opens collapsed: the values lie outside it.
    check_values(window, None, "collapsed at start-up")

    # --- a search for the name typed at start-up ---

    window.press_trova()
    check_values(window, record, "after typing 'gherardo' at start-up and pressing Trova")
    check_text_queries(window, "after the search")

    # --- the focus going round ---

    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append((event.source.getRole(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # Each Tab once the focus event of the one before has come.
    for _ in FOCUS_ROUND:
        before = len(focused)
        xdotool("key", "Tab")
        wait_until(20, lambda: len(focused) > before)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    check(focused == FOCUS_ROUND, f"Tab goes round {round_text(FOCUS_ROUND)}",
          f"Tab went round {round_text(focused)}, not {round_text(FOCUS_ROUND)}")
    # The focus arriving in the sex filter collapsed the window.
    check_values(window, None, "after Tab reached the sex filter")

    # --- other names, and ones the program does not know ---

    def search(typed):
        """Types the text in place of what the field holds, presses Trova and checks the values
        against the record the program shows for it, if any."""
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", typed)
        window.press_trova()
        check_values(window, records.get(upper_ascii(typed)),
                     f"after typing {typed!r} and pressing Trova")

    # A value far wider than the window; then one shorter in its place, asked for at the offsets
    # read before.
    search("cataldo")
    check_text_queries(window, "after a search for the longest record")
    search("ZOE")
    # A dotless i is no letter from a to z, so this is not "Ione", although Unicode upper-cases it
    # to "IONE".
    search("\u0131one")
    # Ione is stored twice, the male record first: that is the one shown.
    search("ione")
    # The rows leave the tree as a miss collapses the window; the values, read where they were
    # found, are emptied.
    labels = window.value_labels()
    search("nessuno")
    texts = {caption: text_of(labels[caption][0]) for caption, _ in VALUE_ROWS if caption in labels}
    check(len(texts) == len(VALUE_ROWS) and all(t == "" for t in texts.values()),
          "and the values are empty", f"values left over: {texts}")

    # A screen reader walking the name list as a change of the filter shortens it asks for items
    # that have gone: it gets none, and nothing is said on the console (checked at the end).
    (name_box,) = window.control(pyatspi.ROLE_COMBO_BOX, "Nome")
    (names_list,) = [c for c in children(name_box) if c.getRole() == pyatspi.ROLE_LIST]
    every_name = names_list.childCount
    xdotool("key", "Tab", "Tab")  # from the covered field by Trova to the filter
    wait_until(20, lambda: pyatspi.STATE_FOCUSED in states(window.control(
        pyatspi.ROLE_COMBO_BOX, "Sesso da elencare")[0].getChildAtIndex(1)))
    xdotool("key", "Down", "Down")  # M/F as it was, then M
    shortened = wait_until(20, lambda: names_list.childCount < every_name)
    gone = [names_list.getChildAtIndex(i) for i in range(every_name - 3, every_name)]
    check(shortened and every_name > 900 and gone == [None, None, None],
          f"the name list went from {every_name} names to {names_list.childCount} with the filter, "
          "and the names past its end are none",
          f"the name list holds {names_list.childCount} names, {every_name} before the filter; "
          f"past its end: {gone}")


if __name__ == "__main__":
    main()
    sys.exit(1 if failures else 0)
