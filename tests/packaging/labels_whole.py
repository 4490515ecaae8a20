#!/usr/bin/python3
"""Whether the captions of a window's buttons and check boxes are whole in a
screenshot of it: a caption wider than its control is cut at the control's
inner edge, so that glyph strokes reach that edge. A caption that fits
leaves the pixels next to the edge the control's own colour; a focus
rectangle drawn there is dotted, and a stroke is taken only where two
pixels one above the other differ from the control's colour.

    labels_whole.py SCREENSHOT.xwd CONTROLS.txt

CONTROLS.txt is what window_controls.exe printed for the same window.
Prints each cut caption and exits 1 when there is one."""
import struct
import sys

FRAME = 1  # a push button's frame as Wine draws it
EDGE = 2  # the columns inside the frame a caption must leave free


def read_xwd(path):
    data = open(path, 'rb').read()
    f = struct.unpack('>25I', data[:100])
    header_size, bpl, width, height, ncolors, byte_order = f[0], f[12], f[4], f[5], f[19], f[7]
    pixels = data[header_size + ncolors * 12:]

    def rgb(x, y):
        p = pixels[y * bpl + x * 4:y * bpl + x * 4 + 4]
        return (p[2], p[1], p[0]) if byte_order == 0 else (p[1], p[2], p[3])

    return width, height, rgb


def main(shot, controls):
    width, height, rgb = read_xwd(shot)
    cut = []
    for line in open(controls, encoding='utf-8'):
        fields = line.rstrip('\n').split('\t')
        if len(fields) < 8 or fields[0] != 'Button':
            continue
        style, x, y, w, h, text = int(fields[1], 16), *map(int, fields[3:7]), fields[7]
        kind = style & 0xF
        if kind in (0, 1):  # push buttons: the caption is centred
            left, right = x + FRAME, x + w - FRAME - 1
            columns = list(range(left, left + EDGE)) + list(range(right - EDGE + 1, right + 1))
        elif kind in (2, 3, 4, 5, 6, 9):  # check boxes and option buttons: it follows the mark
            right = x + w - 1
            columns = list(range(right - EDGE + 1, right + 1))
        else:
            continue
        if not text or x < 0 or y < 0 or x + w > width or y + h > height:
            continue
        # The control's own colour: the commonest in it.
        counts = {}
        for cy in range(y, y + h):
            for cx in range(x, x + w):
                counts[rgb(cx, cy)] = counts.get(rgb(cx, cy), 0) + 1
        face = max(counts, key=counts.get)

        def ink(cx, cy):
            return sum(abs(a - b) for a, b in zip(rgb(cx, cy), face)) > 150

        rows = range(y + FRAME + 1, y + h - FRAME - 1)
        if any(ink(cx, cy) and ink(cx, cy + 1) for cx in columns for cy in rows):
            cut.append(f'{text!r} ({w} x {h} at {x},{y})')
    for c in cut:
        print(f'cut caption: {c}')
    return 1 if cut else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
