#!/usr/bin/env python3
"""Draws the launcher's icon, a gun sight over a dark disc, in the 16 classic VGA colours.

Writes windows/icon/obrisk_<size>.xpm for each size given (default 16 and 32). The Windows icon
resource is made from the two with ImageMagick:
    convert windows/icon/obrisk_32.xpm windows/icon/obrisk_16.xpm -type Palette windows/icon/obrisk.ico
and the desktop's from each: convert windows/icon/obrisk_16.xpm packaging/icon-16.png (and 32).
"""
import math
import sys

VGA = {
    ".": None,  # transparent
    "k": "#000000", "n": "#000080", "g": "#008000", "t": "#008080",
    "m": "#800000", "p": "#800080", "o": "#808000", "s": "#C0C0C0",
    "d": "#808080", "b": "#0000FF", "l": "#00FF00", "a": "#00FFFF",
    "r": "#FF0000", "f": "#FF00FF", "y": "#FFFF00", "w": "#FFFFFF",
}


def pixel(x, y, size):
    c = (size - 1) / 2.0
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    outer = size / 2.0
    unit = size / 32.0
    if r > outer - 0.25:
        return "."
    if r > outer - 1.4 * unit - 0.5:
        return "k"  # rim
    ring = outer - 4.5 * unit
    if abs(r - ring) <= max(0.6, 1.1 * unit):
        return "r"
    gap = 3.2 * unit
    arm = max(0.5, 0.75 * unit)
    if (abs(dx) <= arm and r >= gap) or (abs(dy) <= arm and r >= gap):
        return "w"
    if r <= max(0.8, 1.6 * unit):
        return "y"
    return "n" if r < ring else "m"


def xpm(size):
    rows = ["".join(pixel(x, y, size) for x in range(size)) for y in range(size)]
    used = sorted({ch for row in rows for ch in row})
    name = f"obrisk_{size}_xpm"
    lines = [f"/* XPM */", f"static const char* const {name}[] = {{",
             f'"{size} {size} {len(used)} 1",']
    for ch in used:
        colour = VGA[ch]
        lines.append(f'"{ch} c {colour if colour else "None"}",')
    lines += [f'"{row}",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sizes = [int(s) for s in sys.argv[1:]] or [16, 32]
    for size in sizes:
        with open(f"windows/icon/obrisk_{size}.xpm", "w") as f:
            f.write(xpm(size))
