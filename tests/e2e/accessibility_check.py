"""Reads the running program's window through AT-SPI, as a screen reader does, and compares the
roles, names and the count's value with what the window should expose; or waits for its alert
and checks the alert's text; or changes the count's text and listens for its announcements.
Roles are compared by their AT-SPI value: their display names differ between at-spi2 releases."""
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


def check_count_announcements(seconds):
    """Sets the count's text step by step and counts the value changes it announces. Each call
    returns once the program has handled it, and the program sends its announcement before its
    answer, so the announcements of a step have all arrived when the step returns."""
    app = find_application("rimovar", seconds)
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


# accessibility_check.py window | count | alert TEXT...
if sys.argv[1] == "window":
    check_window()
elif sys.argv[1] == "count":
    check_count_announcements(60)
else:
    check_alert(sys.argv[2:], 60)
