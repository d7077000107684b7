"""Reads the launcher's accessible tree over AT-SPI and checks what a screen reader hears.

Usage: accessible_names.py LAUNCHER MAIN_TITLE MAP_MANAGER_TITLE
       (inside a D-Bus session, with DISPLAY set)
"""
import subprocess
import sys
import time

import pyatspi

LAUNCHER, MAIN_TITLE, MAP_MANAGER_TITLE = sys.argv[1:4]
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, file=sys.stderr)


def wait_for(find, what, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit("FAIL: " + what + " did not appear over AT-SPI")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(root):
    todo = [root]
    while todo:
        node = todo.pop()
        if node is None:
            continue
        yield node
        todo.extend(node[i] for i in range(node.childCount))


def window(app, title):
    for i in range(app.childCount):
        if app[i] is not None and app[i].name == title:
            return app[i]
    return None


def by_name(root, name, role):
    return [n for n in nodes(root) if n.name == name and n.getRole() == role]


def labels_of(node):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            found += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return found


def check(root, name, role, label=None):
    matches = by_name(root, name, role)
    if len(matches) != 1:
        fail(f"{len(matches)} {pyatspi.Role(role)} named {name!r}, not one")
        return
    if label is not None and label not in labels_of(matches[0]):
        fail(f"{name!r} is labelled by {labels_of(matches[0])}, not {label!r}")


proc = subprocess.Popen([LAUNCHER], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    app = wait_for(lambda: application(proc.pid), "the launcher")
    main = wait_for(lambda: window(app, MAIN_TITLE), "the main window")
    combo, text = pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT
    for name, label in [("Map", "Map"), ("# of Bots", "# of Bots"),
                        ("Bot Skill", "Bot Skill"), ("TimeLimit", "TimeLimit"),
                        ("FragLimit", "FragLimit"), ("Players per Team", "Players per Team")]:
        check(main, name, combo, label)
    check(main, "Quake II Directory", text, "Quake II Directory")
    check(main, "Current Command Line", text)
    check(main, "Teamplay", pyatspi.ROLE_PANEL)
    check(main, "Players per Team", combo, "Teamplay")
    # A group within a group has its own name, not the outer one's.
    check(main, "Options (dmflags)", pyatspi.ROLE_PANEL)
    check(main, "CTF options", pyatspi.ROLE_PANEL, "Options (dmflags)")
    if main.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the main window is a {main.getRoleName()}")
    # The option boxes are no longer told by their values.
    for value in ["base1", "0", "1", "2"]:
        if by_name(main, value, combo):
            fail(f"a combo box is named by its value {value!r}")

    button = by_name(main, "Add / Remove Maps", pyatspi.ROLE_PUSH_BUTTON)[0]
    actions = button.queryAction()
    actions.doAction(next(i for i in range(actions.nActions) if actions.getName(i) == "Press"))
    manager = wait_for(lambda: window(app, MAP_MANAGER_TITLE), "the map manager")
    if manager.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the map manager is a {manager.getRoleName()}")
    check(manager, "Map Name", text, " Map Name")
    check(manager, "Map to Remove", text)
finally:
    proc.terminate()
    proc.wait()

if failures:
    sys.exit(1)
print("1 passed, 0 failed")
