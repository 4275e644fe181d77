"""Reads the running Zantivo through AT-SPI, as a screen reader does.

accessibility.py controls VERSION: every control that takes the focus has a
name and a role, and choosing a channel announces the new status line.
accessibility.py screen KEY LINE...: after KEY, Zantivo's own screen over the
page is told to a screen reader as it shows, a notification whose lines begin
with these, and is found in the tree while it shows.
accessibility.py no_screen KEY: after KEY, none shows."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

import accessible_zantivo
from accessible_zantivo import walk

EXPECTED = {
    # name: role
    "频道编号": pyatspi.ROLE_TEXT,
    "播 放": pyatspi.ROLE_PUSH_BUTTON,
    "全部频道": pyatspi.ROLE_TREE,
}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def zantivo():
    app = accessible_zantivo.zantivo()
    if app is None:
        fail("Zantivo is not on the accessibility bus")
    return app


def controls(version):
    nodes = list(walk(zantivo()))
    by_name = {node.name: node for node in nodes if node.name}
    for name, role in EXPECTED.items():
        node = by_name.get(name)
        if node is None:
            fail(f"no control named {name!r}")
        if node.getRole() != role:
            fail(f"{name!r} is a {node.getRoleName()}, expected {role}")
        if not node.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail(f"{name!r} does not take the focus")
    if "网页" not in by_name:
        fail("the page browser has no name")
    if "版本：" + version not in by_name:
        fail("the status line is not readable")

    row = by_name.get("33.CCTV-1综合")
    if row is None:
        fail("the channel row 33.CCTV-1综合 is not readable")
    announced = []

    def on_name_change(event):
        if event.source.name.startswith("正在播放："):
            announced.append(event.source.name)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    x, y, width, height = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True)
    GLib.timeout_add_seconds(20, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    if announced != ["正在播放：33.CCTV-1综合"]:
        fail(f"choosing a channel announced {announced!r}")


def lines(notification):
    return [line.name for line in walk(notification)
            if line is not notification and line.getState().contains(pyatspi.STATE_SHOWING)]


def shown_notifications():
    return [lines(node) for node in walk(zantivo())
            if node.getRole() == pyatspi.ROLE_NOTIFICATION
            and node.getState().contains(pyatspi.STATE_SHOWING)]


def press(key, seconds, until):
    """Presses the key, and runs the event loop for this long or until an
    event makes `until` say so."""
    def on_event(event):
        if until(event):
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    subprocess.run(["xdotool", "key", key], check=True)
    GLib.timeout_add_seconds(seconds, pyatspi.Registry.stop)
    pyatspi.Registry.start()


def screen(key, expected):
    told = []

    def shows_screen(event):
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
            told.append(lines(event.source))
            return told[-1][:len(expected)] == expected
        return False

    press(key, 30, shows_screen)
    if not told or told[-1][:len(expected)] != expected:
        fail(f"after {key}, no screen {expected!r} was told as it showed: {told!r}")
    if not told[-1][-1] == "按 F5 立即重试":
        fail(f"the screen told does not say that F5 tries now: {told[-1]!r}")
    found = shown_notifications()
    if [shown[:len(expected)] for shown in found] != [expected]:
        fail(f"the tree holds {found!r} while the screen {expected!r} shows")


def no_screen(key):
    press(key, 5, lambda event: False)
    found = shown_notifications()
    if found:
        fail(f"after {key} the tree still shows {found!r}")


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "controls":
        controls(*arguments)
    elif command == "screen":
        screen(arguments[0], arguments[1:])
    elif command == "no_screen":
        no_screen(*arguments)
    else:
        fail(f"no such check: {command}")
    print("PASS: accessibility", command, *arguments)


main()
