"""Reads what the running Zantivo shows of the channel playing through AT-SPI,
as a screen reader does: "status" prints the status line, "current" the
channel tree's selected rows, one a line."""

import sys

import pyatspi

from accessible_zantivo import walk, zantivo


def window():
    app = zantivo()
    if app is None:
        sys.exit("Zantivo is not on the accessibility bus")
    return app


def named(root, name):
    for node in walk(root):
        if node.name == name:
            return node
    sys.exit(f"no control named {name!r}")


def status_line(app):
    # The label beside the play button, in the bottom strip.
    strip = named(app, "播 放").parent
    for index in range(strip.childCount):
        child = strip.getChildAtIndex(index)
        if child is not None and child.getRole() == pyatspi.ROLE_LABEL:
            return child.name
    sys.exit("the bottom strip holds no label")


def selected_rows(app):
    tree = named(app, "全部频道")
    return [
        node.name
        for node in walk(tree)
        if node is not tree and node.getState().contains(pyatspi.STATE_SELECTED)
    ]


def main():
    app = window()
    if sys.argv[1] == "status":
        print(status_line(app))
    else:
        for row in selected_rows(app):
            print(row)


main()
