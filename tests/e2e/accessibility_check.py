"""Reads the running program's window through AT-SPI, as a screen reader does, and compares the
roles, names and the count's value with what the window should expose; or waits for its alert
and checks the alert's text; or changes the count's text, or steps it with the arrow keys, and
listens for its announcements; or presses Generate and Clear and listens for what they announce.
Roles are compared by their AT-SPI value: their display names differ between at-spi2 releases."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Role and name of each control, in the order a screen reader walks them.
CONTROLS = [
    (pyatspi.ROLE_PUSH_BUTTON, "Генериране"),
    (pyatspi.ROLE_TEXT, "Изречения"),
    (pyatspi.ROLE_SPIN_BUTTON, "Брой изречения"),
    (pyatspi.ROLE_PUSH_BUTTON, "Изчистване"),
]
WINDOW = (pyatspi.ROLE_FRAME, "Римовар")
# The names of pyatspi's role constants, for the messages.
ROLE_NAMES = {int(value): name for name, value in vars(pyatspi).items()
              if name.startswith("ROLE_") and isinstance(value, int)}
# The count at start: current, minimum and maximum.
COUNT_VALUE = (1.0, 1.0, 100.0)


def find_application(name, seconds):
    """Waits until the application has registered with its window and all four controls."""
    deadline = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name and app.childCount > 0:
                if app[0].childCount >= len(CONTROLS):
                    return app
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: no application {name} with its window on the accessibility bus")
        time.sleep(0.05)


def shown(role_and_name):
    """A role and a name as the message shows them, the role by its constant's name."""
    role, name = role_and_name
    return (ROLE_NAMES.get(int(role), int(role)), name)


def texts_of(accessible):
    """The name and description of an accessible and of everything inside it."""
    found = [accessible.name, accessible.description]
    for child in accessible:
        if child is not None:
            found += texts_of(child)
    return found


def check_alert(texts, seconds):
    """Waits for the application's alert and checks that it shows each of texts."""
    deadline = time.monotonic() + seconds
    app = find_application("rimovar", seconds)
    while True:
        alerts = [child for child in app if child is not None and child.getRole() == pyatspi.ROLE_ALERT]
        if alerts and all(text in texts_of(alerts[0]) for text in texts):
            return
        if time.monotonic() > deadline:
            seen = texts_of(alerts[0]) if alerts else "no alert"
            sys.exit(f"FAIL: alert {texts!r} not shown; seen: {seen}")
        time.sleep(0.05)


def check_window():
    app = find_application("rimovar", 60)
    failures = []
    window = app[0]
    seen = (window.getRole(), window.name)
    if seen != WINDOW:
        failures.append(f"window: role and name {shown(seen)}, expected {shown(WINDOW)}")

    controls = list(window)
    seen = [(child.getRole(), child.name) for child in controls]
    if seen != CONTROLS:
        failures.append(f"controls: {[shown(control) for control in seen]}, "
                        f"expected {[shown(control) for control in CONTROLS]}")

    count = next((child for child in controls if child.getRole() == pyatspi.ROLE_SPIN_BUTTON), None)
    if count is not None:
        try:
            value = count.queryValue()
            seen = (value.currentValue, value.minimumValue, value.maximumValue)
        except NotImplementedError:
            seen = "no value interface"
        if seen != COUNT_VALUE:
            failures.append(f"count: value (current, minimum, maximum) {seen}, expected {COUNT_VALUE}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


# The count's texts in turn, each with whether the count changes and so is announced, and the
# count it stands for: a text that keeps the count says nothing.
COUNT_STEPS = [
    ("5", True, 5),
    ("50", True, 50),
    ("500", True, 100),
    ("5000", False, 100),
    ("abc", True, 1),
    ("1", False, 1),
    ("2", True, 2),
]


def dispatch_pending():
    """Hands the events that have arrived to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(what, seconds, condition):
    """Hands arriving events to their listeners until condition holds; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        dispatch_pending()
        if condition():
            return
        if time.monotonic() > deadline:
            sys.exit(f"FAIL: waited {seconds}s for {what}")
        time.sleep(0.05)


def listen_to_count(app, seconds):
    """Registers a listener for the count's value changes and returns the list it fills, once
    the program is seen to know of it."""
    count = next(child for child in app[0] if child.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    announced = []

    def listen(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_SPIN_BUTTON:
            announced.append(event.type)

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-value")
    # The program learns of a new listener on its own time: the count goes back and forth until
    # an announcement comes through.
    value = count.queryValue()
    deadline = time.monotonic() + seconds
    while not announced:
        if time.monotonic() > deadline:
            sys.exit("FAIL: no change of the count was announced")
        value.currentValue = 3.0 if value.currentValue == 2.0 else 2.0
        dispatch_pending()
        time.sleep(0.05)
    return count, announced


def check_count_announcements(seconds):
    """Sets the count's text step by step and counts the value changes it announces. Each call
    returns once the program has handled it, and the program sends its announcement before its
    answer, so the announcements of a step have all arrived when the step returns."""
    app = find_application("rimovar", seconds)
    count, announced = listen_to_count(app, seconds)
    value = count.queryValue()
    failures = []
    text = count.queryEditableText()
    for typed, changes, number in COUNT_STEPS:
        before = len(announced)
        text.setTextContents(typed)
        dispatch_pending()
        seen = (len(announced) - before, value.currentValue)
        if seen != (int(changes), float(number)):
            failures.append(f"text {typed!r}: {seen[0]} announcements and count {seen[1]}, "
                            f"expected {int(changes)} and {float(number)}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


# Arrow keys pressed on the count from 2, and the count they leave: each step is one change.
ARROW_STEPS = [
    (["Up"] * 10, 12.0),
    (["Down"] * 3, 9.0),
    (["Prior"], 19.0),
]


def check_arrow_steps(seconds):
    """Steps the count with the keyboard (the focus must be in it) and counts the value changes
    announced: one a step. The count is read back once the keys are in; the changes were sent
    before that answer."""
    app = find_application("rimovar", seconds)
    count, announced = listen_to_count(app, seconds)
    value = count.queryValue()
    value.currentValue = 2.0
    failures = []
    for keys, number in ARROW_STEPS:
        start = value.currentValue
        dispatch_pending()
        before = len(announced)
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)
        wait_until(f"the count {number} after {keys}", seconds, lambda: value.currentValue == number)
        dispatch_pending()
        seen = len(announced) - before
        if seen != len(keys):
            failures.append(f"{len(keys)} x {keys[0]} from {start}: {seen} value changes, "
                            f"expected {len(keys)}")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


CLEARED = "Текстът е изчистен."


def check_command_announcements(qt_version, seconds):
    """Presses Generate (Enter on Button1) and Clear (Escape) and listens for what they announce
    politely: the sentence added, how many were added, that the text was cleared."""
    if tuple(int(part) for part in qt_version.split(".")[:2]) < (6, 8):
        print(f"SKIP: Qt {qt_version} has no accessibility announcements")
        sys.exit(0)
    app = find_application("rimovar", seconds)
    window = app[0]
    memo = next(child for child in window if child.getRole() == pyatspi.ROLE_TEXT)
    count = next(child for child in window if child.getRole() == pyatspi.ROLE_SPIN_BUTTON)
    heard = []

    def listen(event):
        heard.append((event.any_data, event.detail1))

    pyatspi.Registry.registerEventListener(listen, "object:announcement")
    # Clear on the empty memo is announced and changes nothing: it is pressed until the program
    # is seen to know of the listener. Those still on their way are not counted below.
    def pressed_until_heard():
        if not heard:
            subprocess.run(["xdotool", "key", "Escape"], check=True)
        return bool(heard)

    wait_until("a first announcement", seconds, pressed_until_heard)
    failures = []

    def step(what, keys, expected):
        heard.clear()
        subprocess.run(["xdotool", "key", *keys], check=True)
        wait_until(f"the announcement of {what}", seconds,
                   lambda: any(message != CLEARED for message, _ in heard) or what == "Clear" and heard)
        dispatch_pending()
        if what != "Clear":
            heard[:] = [told for told in heard if told[0] != CLEARED]
        wanted = [(expected(), POLITE)]
        if heard != wanted:
            failures.append(f"{what}: heard {heard}, expected {wanted}")

    def last_sentence():
        text = memo.queryText()
        lines = text.getText(0, text.characterCount).split("\n")
        return lines[-2] if len(lines) >= 2 else ""

    step("Generate of one", ["Return"], last_sentence)
    count.queryValue().currentValue = 3.0
    step("Generate of three", ["Return"], lambda: "Добавени са 3 изречения.")
    step("Clear", ["Escape"], lambda: CLEARED)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1 if failures else 0)


# AT-SPI's politeness of an announcement that waits for the current speech.
POLITE = 1


# accessibility_check.py window | count | arrows | commands QT_VERSION | alert TEXT...
if sys.argv[1] == "window":
    check_window()
elif sys.argv[1] == "count":
    check_count_announcements(60)
elif sys.argv[1] == "arrows":
    check_arrow_steps(60)
elif sys.argv[1] == "commands":
    check_command_announcements(sys.argv[2], 60)
else:
    check_alert(sys.argv[2:], 60)
