#!/usr/bin/env python3
"""Draws the program's images into res/: the five toolbar buttons and the small icon sizes.

The toolbar buttons are 16 by 15 pixels in the 16 colours of the classic desktop palette, drawn
pixel by pixel below. The icon's small sizes (16, 22, 24) are drawn by hand too, because the
scalable drawing blurs at that size; the larger sizes and res/quenlark.png are rendered from
res/quenlark.svg with rsvg-convert (package librsvg2-bin) when it is installed.

Usage: scripts/draw_images.py [--no-svg] [--out DIR]
--out writes the images below DIR instead of res/ (the tests compare such a drawing with the
committed images). Only the Python standard library is needed for the hand-drawn images.
"""

import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

RES = pathlib.Path(__file__).resolve().parent.parent / "res"


def write_png(path, rows, palette):
    """Writes rows (equal-length strings of palette keys) as an 8-bit RGBA PNG."""
    width, height = len(rows[0]), len(rows)
    raw = bytearray()
    for row in rows:
        if len(row) != width:
            raise ValueError(f"{path.name}: row {row!r} is not {width} pixels wide")
        raw.append(0)  # no filter
        for key in row:
            raw.extend(palette[key])

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def opaque(hex_rgb):
    return tuple(int(hex_rgb[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


# The 16 colours of the classic desktop palette, nothing else, so the buttons sit with the
# classic toolbar look at 1x.
CLASSIC = {
    ".": (0, 0, 0, 0),
    "k": opaque("000000"),  # black
    "m": opaque("800000"),  # maroon
    "g": opaque("008000"),  # green
    "o": opaque("808000"),  # olive
    "n": opaque("000080"),  # navy
    "p": opaque("800080"),  # purple
    "t": opaque("008080"),  # teal
    "s": opaque("C0C0C0"),  # silver
    "d": opaque("808080"),  # grey
    "r": opaque("FF0000"),  # red
    "l": opaque("00FF00"),  # lime
    "y": opaque("FFFF00"),  # yellow
    "b": opaque("0000FF"),  # blue
    "f": opaque("FF00FF"),  # fuchsia
    "c": opaque("00FFFF"),  # cyan
    "w": opaque("FFFFFF"),  # white
}

TOOLBAR = {
    # Choose a folder: a yellow folder whose front flap swings open.
    "tb_folder.png": [
        "................",
        "................",
        "..kkkk..........",
        ".kwyywk.........",
        ".kwyyyykkkkkk...",
        ".kwyyyyyyyyyk...",
        ".kwyyyyyyyyyk...",
        ".kwyykkkkkkkkkkk",
        ".kwykyyyyyyyyyyk",
        ".kwkyyyyyyyyyyk.",
        ".kwkyyyyyyyyyyk.",
        ".kkyyyyyyyyyyk..",
        ".kkooooooooook..",
        ".kkkkkkkkkkkk...",
        "................",
    ],
    # Clear the results: a red cross over a list.
    "tb_clear.png": [
        "................",
        ".kkkkkkkkkk.....",
        ".kwwwwwwwwk.....",
        ".kwnwkkkkwk.....",
        ".kwwwwwwwwk.....",
        ".kwnwkkkkwk.....",
        ".kwwwwwwwwk.....",
        ".kwnwkkrrwk..rr.",
        ".kwwwwwrrr..rrr.",
        ".kwnwkkkrrrrrr..",
        ".kwwwwwwwrrrr...",
        ".kwnwkkkwrrrr...",
        ".kwwwwwwrrrrrr..",
        ".kkkkkkrrr..rrr.",
        ".......rr....rr.",
    ],
    # Save: a floppy disk with its label and metal shutter.
    "tb_save.png": [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kdkwwwwwwwwkdk.",
        ".kdkwwwwwwwwkdk.",
        ".kdkwkkkkkkwkdk.",
        ".kdkwwwwwwwwkdk.",
        ".kdkwkkkkkkwkdk.",
        ".kdkwwwwwwwwkdk.",
        ".kddkkkkkkkkddk.",
        ".kddddddddddddk.",
        ".kddssssssssddk.",
        ".kddsskkssssddk.",
        ".kddsskkssssddk.",
        ".kddssssssssddk.",
        ".kkkkkkkkkkkkkk.",
    ],
    # Print: a printer with a sheet in and a sheet out.
    "tb_print.png": [
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwkkkkwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        ".kssssssssssssk.",
        ".ksssssssssglsk.",
        ".kddddddddddddk.",
        ".kkkkkkkkkkkkkk.",
        "...kwwwwwwwwk...",
        "...kwkkkkkkwk...",
        "...kwwwwwwwwk...",
        "...kkkkkkkkkk...",
    ],
    # About: a question mark in a speech balloon.
    "tb_about.png": [
        "...kkkkkkkkkk...",
        "..kwwwwwwwwwwk..",
        ".kwwwwnnnnwwwwk.",
        ".kwwwnnwwnnwwwk.",
        ".kwwwwwwwnnwwwk.",
        ".kwwwwwwnnwwwwk.",
        ".kwwwwwnnwwwwwk.",
        ".kwwwwwnnwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwnnwwwwwk.",
        "..kwwwwnnwwwwk..",
        "...kwwkkkkkkk...",
        "...kwk..........",
        "...kk...........",
        "................",
    ],
}

# The icon's colours, the same as in res/quenlark.svg.
ICON = {
    ".": (0, 0, 0, 0),
    "K": opaque("2E3A55"),  # front sheet outline, base line
    "W": opaque("FFFFFF"),  # front sheet
    "F": opaque("CFD7E3"),  # front sheet's folded corner
    "L": opaque("A9B4C4"),  # text lines
    "g": opaque("23772F"),  # green sheet outline, green bar's shade
    "G": opaque("BFEABF"),  # green sheet
    "H": opaque("7CC686"),  # green sheet's folded corner
    "o": opaque("A2560E"),  # orange sheet outline
    "O": opaque("FFD39C"),  # orange sheet
    "P": opaque("EEA04C"),  # orange sheet's folded corner
    "r": opaque("F28A1E"),  # orange bar
    "R": opaque("B0580C"),  # orange bar's shade
    "e": opaque("38B048"),  # green bar
    "b": opaque("2F72E0"),  # blue bar
    "B": opaque("1B4496"),  # blue bar's shade
}


def sheet(canvas, x0, y0, w, h, fold, outline, fill, corner):
    """Paints one sheet with a folded top-right corner of `fold` pixels over the canvas."""
    x1 = x0 + w - 1
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            dx, dy = x - (x1 - fold), y - y0
            if 0 <= dx and dy <= fold:
                if dx > dy:
                    continue  # cut away: what lies below stays visible
                key = outline if dx == dy or dx == 0 or dy == fold else corner
            elif x in (x0, x1) or y in (y0, y0 + h - 1):
                key = outline
            else:
                key = fill
            canvas[y][x] = key


def fill(canvas, x0, y0, w, h, key):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            canvas[y][x] = key


def small_icon(size):
    """The icon at 16 or 22 pixels: three sheets and a bar chart on the front one."""
    canvas = [["."] * size for _ in range(size)]
    if size == 16:
        w, h, fold = 10, 12, 3
        sheet(canvas, 5, 0, w, h, fold, "o", "O", "P")
        sheet(canvas, 3, 2, w, h, fold, "g", "G", "H")
        sheet(canvas, 1, 4, w, h, fold, "K", "W", "F")
        fill(canvas, 3, 6, 3, 1, "L")
        bars = [(3, 2, "r", "R"), (5, 3, "e", "g"), (7, 5, "b", "B")]
        base, bar_w = 13, 2
        fill(canvas, 2, base, 8, 1, "K")
    else:
        w, h, fold = 14, 17, 4
        sheet(canvas, 7, 1, w, h, fold, "o", "O", "P")
        sheet(canvas, 4, 3, w, h, fold, "g", "G", "H")
        sheet(canvas, 1, 5, w, h, fold, "K", "W", "F")
        fill(canvas, 3, 8, 5, 1, "L")
        fill(canvas, 3, 10, 4, 1, "L")
        bars = [(3, 3, "r", "R"), (6, 5, "e", "g"), (9, 8, "b", "B")]
        base, bar_w = 19, 3
        fill(canvas, 2, base, 12, 1, "K")
    for x, height, key, shade in bars:
        fill(canvas, x, base - height, bar_w - 1, height, key)
        fill(canvas, x + bar_w - 1, base - height, 1, height, shade)
    return ["".join(row) for row in canvas]


def main():
    parser = argparse.ArgumentParser(description="Draws the toolbar images and the icon sizes.")
    parser.add_argument("--no-svg", action="store_true",
                        help="draw only the hand-drawn images, not the sizes rendered from the SVG")
    parser.add_argument("--out", type=pathlib.Path, default=RES,
                        help="folder that receives the images (default: res/)")
    args = parser.parse_args()
    out = args.out
    hicolor = out / "icons" / "hicolor"

    for name, rows in TOOLBAR.items():
        if (len(rows[0]), len(rows)) != (16, 15):
            raise ValueError(f"{name} is not 16 by 15 pixels")
        write_png(out / name, rows, CLASSIC)

    icon22 = small_icon(22)
    icon24 = ["." * 24] + ["." + row + "." for row in icon22] + ["." * 24]
    for size, rows in ((16, small_icon(16)), (22, icon22), (24, icon24)):
        write_png(hicolor / f"{size}x{size}" / "apps" / "quenlark.png", rows, ICON)

    if args.no_svg:
        return
    rsvg = shutil.which("rsvg-convert")
    if rsvg is None:
        sys.exit("rsvg-convert is missing (apt-get install librsvg2-bin); "
                 "the icon sizes from 32 up were not remade")
    svg = RES / "quenlark.svg"
    targets = [(64, out / "quenlark.png")]
    targets += [(n, hicolor / f"{n}x{n}" / "apps" / "quenlark.png") for n in (32, 48, 64, 128, 256)]
    for size, path in targets:
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", str(path), str(svg)],
                       check=True)


if __name__ == "__main__":
    main()
