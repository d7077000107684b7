"""Prints the text of the launcher's message box as a screen reader reads it over AT-SPI.

Usage: message_text.py PID TITLE   (inside the launcher's D-Bus session, with DISPLAY set)
"""
import sys
import time

import pyatspi

PID = int(sys.argv[1])
TITLE = sys.argv[2]


def message_box():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != PID:
            continue
        for i in range(app.childCount):
            if app[i] is not None and app[i].name == TITLE:
                return app[i]
    return None


def labels(root):
    todo = [root]
    while todo:
        node = todo.pop(0)
        if node is None:
            continue
        if node.getRole() == pyatspi.ROLE_LABEL and node.name:
            yield node.name
        todo.extend(node[i] for i in range(node.childCount))


end = time.monotonic() + 30
box = None
while box is None and time.monotonic() < end:
    box = message_box()
    if box is None:
        time.sleep(0.2)
if box is None:
    sys.exit(f"no message box \"{TITLE}\" of process {PID} over AT-SPI")
print("\n".join(labels(box)))
