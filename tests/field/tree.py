"""The app as a screen reader sees it: a snapshot of the showing part of the accessibility
tree, with each element's role, name, extents and its place in paint order."""

import time

import pyatspi

# Roles a person operates or reads; the geometry checks look at these.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "password text", "spin button", "slider", "label", "link", "list item", "page tab",
}
TEXT_ROLES = {"push button", "toggle button", "check box", "radio button", "label", "link"}


class Node:
    __slots__ = ("acc", "role", "name", "rect", "parent", "children", "order", "states")

    def __init__(self, acc, role, name, rect, parent, order, states):
        self.acc, self.role, self.name, self.rect = acc, role, name, rect
        self.parent, self.children, self.order, self.states = parent, [], order, states

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def centre(self):
        x, y, w, h = self.rect
        return x + w // 2, y + h // 2

    def describe(self):
        return f"{self.role} \"{self.name}\" at {self.rect}"


def _rect(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    except (NotImplementedError, Exception):
        return None


def find_app(name="anamnese", seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def snapshot(app):
    """Every showing element below the app's window, in tree order (which is paint order:
    a later element is drawn above an earlier one that it overlaps)."""
    nodes = []

    def walk(acc, parent):
        try:
            states = acc.getState()
            if not states.contains(pyatspi.STATE_SHOWING):
                return
            node = Node(acc, acc.getRoleName(), acc.name or "", _rect(acc), parent, len(nodes),
                        states)
        except Exception:
            return  # gone while walking: the screen is changing
        nodes.append(node)
        if parent is not None:
            parent.children.append(node)
        try:
            count = acc.childCount
        except Exception:
            return
        # A dropdown's popup list is not on the screen until it opens.
        if node.role == "combo box" and not states.contains(pyatspi.STATE_EXPANDED):
            return
        for i in range(count):
            try:
                child = acc.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                walk(child, node)

    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None:
            walk(window, None)
    return nodes


def find(nodes, role=None, name=None, contains=None):
    out = []
    for n in nodes:
        if role is not None and n.role not in (role if isinstance(role, (set, tuple)) else {role}):
            continue
        if name is not None and n.name != name:
            continue
        if contains is not None and contains not in n.name:
            continue
        out.append(n)
    return out
