"""Writes a small Quake II directory for the screenshots of the Installed Maps window: maps with
titles in baseq2's pak0.pak, loose ones in baseq2 and obrisk, one without a title.

Usage: write_game_maps.py DIR
"""
import os
import struct
import sys


def bsp(title):
    entities = '{\n"classname" "worldspawn"\n'
    if title is not None:
        entities += '"message" "%s"\n' % title
    entities += '}\n{\n"classname" "info_player_start"\n}\n'
    text = entities.encode("latin-1")
    header = b"IBSP" + struct.pack("<iii", 38, 160, len(text))
    return header.ljust(160, b"\0") + text


def put(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(folder):
    paked = [("base1", "Outer Base"), ("base2", "Installation"), ("q2dm1", "The Edge"),
             ("q2dm2", "Tokay's Towers"), ("q2dm3", "The Frag Pipe"), ("q2dm4", "Lost Hallways"),
             ("q2dm5", "The Pits"), ("q2dm6", "Lava Tomb"), ("q2dm7", "The Slimy Place"),
             ("q2dm8", "WareHouse"), ("q2ctf1", "McKinley Revival")]
    data, directory = b"", b""
    for name, title in paked:
        map_bytes = bsp(title)
        directory += ("maps/%s.bsp" % name).encode().ljust(56, b"\0")
        directory += struct.pack("<ii", 12 + len(data), len(map_bytes))
        data += map_bytes
    put(os.path.join(folder, "baseq2", "pak0.pak"),
        b"PACK" + struct.pack("<ii", 12 + len(data), len(directory)) + data + directory)
    put(os.path.join(folder, "baseq2", "maps", "fragland.bsp"), bsp("Frag Land by a player"))
    put(os.path.join(folder, "obrisk", "maps", "botarena.bsp"),
        bsp("The Obrisk Arena, where the bots come to play all night long and the last "
            "one standing takes the crown"))
    put(os.path.join(folder, "obrisk", "maps", "untitled.bsp"), bsp(None))


if __name__ == "__main__":
    main(sys.argv[1])
