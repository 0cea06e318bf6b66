"""The main window as a screen reader reads it: through AT-SPI, on an X server of its own.

Run inside a session bus of its own (dbus-run-session), which starts the accessibility bus and
its registry when the program asks for them. Starts Xvfb and the built program, reads the
accessible tree until every control is there, and checks that each field, option button, check
box and command button has a name of its own that says what it is.

usage: accessible_tree.py PROGRAM
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

# Bounds that only a hang exceeds.
SERVER_TIMEOUT = 30
TREE_TIMEOUT = 90

# What the window holds: 50 fields, 20 option buttons, one check box and four commands.
EXPECTED = {
    pyatspi.ROLE_TEXT: 50,
    pyatspi.ROLE_RADIO_BUTTON: 20,
    pyatspi.ROLE_CHECK_BOX: 1,
    pyatspi.ROLE_PUSH_BUTTON: 4,
}
ENTRY_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)
# An option button names its group and what it stands for; its caption alone tells neither.
OPTION_NAME = re.compile(
    r"^(joint [AB] (right|left) beam far end|joint B column foot|framing variant): "
    r"[a-z][a-z0-9 ()+]*$")
ARABIC = re.compile("[\u0600-\u06ff]")


def start_server(folder):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
         "tcp", "-fbdir", folder],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + SERVER_TIMEOUT
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        sys.exit("Xvfb did not report a display number (package xvfb installed?)")
    return server, ":" + number.decode().strip()


def role_of(node):
    role = node.getRole()
    return pyatspi.ROLE_TEXT if role in ENTRY_ROLES else role


def controls_of(application):
    """Every field, option button, check box and command button under the application."""
    found = []
    stack = [application]
    while stack:
        node = stack.pop()
        try:
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # a node that went away while being read
            continue
        for child in children:
            if child is None:
                continue
            if role_of(child) in EXPECTED:
                found.append(child)
            stack.append(child)
    return found


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:
            continue
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as folder:
        server, display = start_server(folder)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("WAYLAND_DISPLAY", None)
        program = subprocess.Popen([sys.argv[1]], env=environment, stdin=subprocess.DEVNULL)
        try:
            return check(program.pid)
        finally:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
            server.terminate()
            server.wait(10)


def check(pid):
    deadline = time.monotonic() + TREE_TIMEOUT
    counts = {}
    controls = []
    while time.monotonic() < deadline:
        application = find_application(pid)
        if application is not None:
            controls = controls_of(application)
            counts = {role: 0 for role in EXPECTED}
            for control in controls:
                counts[role_of(control)] += 1
            if counts == EXPECTED:
                break
        time.sleep(0.1)
    if counts != EXPECTED:
        print("the accessible tree never held every control; found", counts, "of", EXPECTED)
        return 1

    failed = 0
    seen = {}
    for control in controls:
        role = role_of(control)
        name = control.name or ""
        kind = control.getRoleName()
        faults = []
        if not name.strip():
            faults.append(f"a {kind} without a name")
        if name in seen:
            faults.append(f'a {kind} and a {seen[name]} are both read as "{name}"')
        seen[name] = kind
        if ARABIC.search(name):
            faults.append(f'the {kind} "{name}" is read by its Persian caption')
        if role == pyatspi.ROLE_RADIO_BUTTON and not OPTION_NAME.match(name):
            faults.append(f'the option button "{name}" does not say its group and meaning')
        for fault in faults:
            print("FAILED:", fault)
        failed += 1 if faults else 0
    for role in EXPECTED:
        named = sorted((c.name, c.getRoleName()) for c in controls if role_of(c) == role)
        print(f"[ read     ] {len(named)} x {named[0][1]}: {named[0][0]!r} ... {named[-1][0]!r}")
    print(f"{len(controls) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
