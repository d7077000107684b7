"""Reads the launcher's accessible tree over AT-SPI and checks what a screen reader hears.

Usage: accessible_names.py LAUNCHER MAIN_TITLE MAP_MANAGER_TITLE INSTALLED_MAPS_TITLE FIND_TITLE
       (inside a D-Bus session, with DISPLAY set, xdotool on PATH)
"""
import subprocess
import sys
import time

import pyatspi

LAUNCHER, MAIN_TITLE, MAP_MANAGER_TITLE, INSTALLED_MAPS_TITLE, FIND_TITLE = sys.argv[1:6]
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


def keys(title, *pressed):
    """The window of exactly this title given the focus, then the keys pressed in it."""
    pattern = "^" + "".join("\\" + c if c in "[]\\.*^$+?(){}|" else c for c in title) + "$"
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern,
                    "windowfocus", "--sync"], check=True)
    subprocess.run(["xdotool", "key", "--delay", "25", *pressed], check=True)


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

    # The modal Installed Maps window, opened from the File menu by its access keys, since its
    # loop would hold an action asked over the bus until it closes.
    keys(MAIN_TITLE, "alt+f", "m")
    maps = wait_for(lambda: window(app, INSTALLED_MAPS_TITLE), "the Installed Maps window")
    if maps.getRole() != pyatspi.ROLE_DIALOG:
        fail(f"the Installed Maps window is a {maps.getRoleName()}")
    # Qt tells no label of a list view, so the list's own name is all there is.
    check(maps, "Installed Maps", pyatspi.ROLE_LIST)
    check(maps, "Add to Map List", pyatspi.ROLE_PUSH_BUTTON)
    check(maps, "Close", pyatspi.ROLE_PUSH_BUTTON)
    keys(INSTALLED_MAPS_TITLE, "Escape")
    wait_for(lambda: None if window(app, INSTALLED_MAPS_TITLE) else True, "its closing")
    # Find Quake II, modal too, the same way.
    keys(MAIN_TITLE, "alt+f", "f")
    find = wait_for(lambda: window(app, FIND_TITLE), "the Find Quake II window")
    if find.getRole() != pyatspi.ROLE_DIALOG:
        fail(f"the Find Quake II window is a {find.getRoleName()}")
    check(find, "Quake II installations", pyatspi.ROLE_LIST)
    check(find, "Use", pyatspi.ROLE_PUSH_BUTTON)
    check(find, "Close", pyatspi.ROLE_PUSH_BUTTON)
    keys(FIND_TITLE, "Escape")
    wait_for(lambda: None if window(app, FIND_TITLE) else True, "its closing")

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
