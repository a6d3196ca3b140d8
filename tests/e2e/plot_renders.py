#!/usr/bin/env python3
"""Renders pov-replay's plot of a small day to PNG with rsvg-convert, as a
browser would draw it, and looks at the picture: the right size, the lots sent
(blue) and the target (orange) in the upper panel, the deviation from the
target (red) in the middle one, the price line, the VWAP (purple) and the
order markers in the lower one, and the picture not mostly empty."""
import os
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 960, 760
LOTS = (64, 314)       # rows of the upper panel
DEVIATION = (344, 424)  # rows of the middle panel
PRICE = (460, 610)     # rows of the lower panel


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"depth {depth}, colour type {colour}"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def count(rows, channels, top, bottom, near):
    n = 0
    for y in range(top, bottom):
        row = rows[y]
        for x in range(0, len(row), channels):
            if near(row[x], row[x + 1], row[x + 2]):
                n += 1
    return n


def main():
    replay, data, out = sys.argv[1:4]
    svg, png = os.path.join(out, "plot_renders.svg"), os.path.join(out, "plot_renders.png")
    subprocess.run([replay, os.path.join(data, "summary_ticks.csv"), "--product", "IBM.US", "--qty", "300",
                    "--step", "100", "--percent", "50", "--date", "2013-10-07", "--plot", svg],
                   check=True, stdout=subprocess.DEVNULL)
    try:
        subprocess.run(["rsvg-convert", "-b", "white", "-o", png, svg], check=True)
    except FileNotFoundError:
        print("rsvg-convert is missing: scripts/install-deps.sh installs it (Debian librsvg2-bin)")
        return 1
    width, height, channels, rows = read_png(png)
    problems = []
    if (width, height) != (WIDTH, HEIGHT):
        problems.append(f"size {width}x{height}, not {WIDTH}x{HEIGHT}")
    blue = lambda r, g, b: b > 150 and r < 90 and 60 < g < 130           # #1f5fbf, lots sent and markers
    orange = lambda r, g, b: r > 200 and 110 < g < 170 and b < 60        # #e08a00, the target
    grey_line = lambda r, g, b: 110 < r < 160 and abs(r - g) < 8 and abs(g - b) < 8  # #8a8a8a, the price
    red = lambda r, g, b: r > 160 and g < 90 and b < 80                 # #c0392b, sent minus target
    purple = lambda r, g, b: 100 < r < 150 and g < 90 and b > 130        # #7b3fa0, the VWAP
    white = lambda r, g, b: r > 245 and g > 245 and b > 245
    figures = {
        "blue in the lots panel": count(rows, channels, *LOTS, blue),
        "orange in the lots panel": count(rows, channels, *LOTS, orange),
        "price line in the price panel": count(rows, channels, *PRICE, grey_line),
        "markers in the price panel": count(rows, channels, *PRICE, blue),
        "deviation in the middle panel": count(rows, channels, *DEVIATION, red),
        "VWAP in the price panel": count(rows, channels, *PRICE, purple),
    }
    for name, n in figures.items():
        if n < 40:
            problems.append(f"{name}: {n} pixels")
    inked = WIDTH * HEIGHT - count(rows, channels, 0, HEIGHT, white)
    if inked < WIDTH * HEIGHT // 50:
        problems.append(f"only {inked} pixels are not white")
    print(", ".join(f"{name} {n}" for name, n in figures.items()) + f", {inked} inked pixels")
    for p in problems:
        print("FAIL " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
