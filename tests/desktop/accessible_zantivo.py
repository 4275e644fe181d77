"""The running Zantivo as a screen reader finds it on the accessibility bus."""

import pyatspi


def walk(node):
    """The node and everything under it, depth first."""
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def zantivo():
    """Zantivo's application node, or None while it is not on the bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Zantivo":
            return app
    return None
