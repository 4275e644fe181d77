"""Reads the running Zantivo through AT-SPI, as a screen reader does: every
control that takes the focus has a name and a role, and choosing a channel
announces the new status line."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

EXPECTED = {
    # name: role
    "频道编号": pyatspi.ROLE_TEXT,
    "播 放": pyatspi.ROLE_PUSH_BUTTON,
    "全部频道": pyatspi.ROLE_TREE,
}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def zantivo():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Zantivo":
            return app
    fail("Zantivo is not on the accessibility bus")


def main():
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
    if "版本：" + sys.argv[1] not in by_name:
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
    print("PASS: accessibility")


main()
