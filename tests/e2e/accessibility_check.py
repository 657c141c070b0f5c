"""Reads the running program's window through AT-SPI, as a screen reader does, and compares the
roles, names and the count's value with what the window should expose; or waits for its alert
and checks the alert's text."""
import sys
import time

import pyatspi

# Role and name of each control, in the order a screen reader walks them.
CONTROLS = [
    ("push button", "Генериране"),
    ("text", "Изречения"),
    ("spin button", "Брой изречения"),
    ("push button", "Изчистване"),
]
WINDOW = ("frame", "Римовар")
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
        alerts = [child for child in app if child is not None and child.getRoleName() == "alert"]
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
    seen = (window.getRoleName(), window.name)
    if seen != WINDOW:
        failures.append(f"window: role and name {seen}, expected {WINDOW}")

    controls = list(window)
    seen = [(child.getRoleName(), child.name) for child in controls]
    if seen != CONTROLS:
        failures.append(f"controls: {seen}, expected {CONTROLS}")

    count = next((child for child in controls if child.getRoleName() == "spin button"), None)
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


# accessibility_check.py window | alert TEXT...
if sys.argv[1] == "window":
    check_window()
else:
    check_alert(sys.argv[2:], 60)
