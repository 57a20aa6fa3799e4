#!/usr/bin/env python3
"""Writes the sample manual's Flash clip byte by byte (no Flash tools needed).

The clip: a 320 x 240 stage on a dark blue background, 12 frames per second,
36 frames (3 seconds). An orange square moves from the left edge to the right
one. Frame 1 tells the viewer to hide the label "flash_done" and the last frame
tells it to show the label again, by the script command fscommand("visible",
"flash_done*0" / "flash_done*1"), which reaches the viewer as the action
"visible*flash_done*0" / "visible*flash_done*1". The last frame also stops the
clip, so it ends there whatever the player's looping.

usage: scripts/make_sample_clip.py OUTPUT.swf
"""
import struct
import sys

FRAMES = 36
RATE = 12
STAGE_W, STAGE_H = 320, 240
SQUARE = 60
TWIPS = 20


class Bits:
    """Big-endian bit writer, as SWF bit fields are packed."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, count):
        self.bits += [(value >> (count - 1 - i)) & 1 for i in range(count)]

    def signed(self, value, count):
        self.unsigned(value & ((1 << count) - 1), count)

    def to_bytes(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def signed_bits(*values):
    """The width of a signed field that holds every value."""
    return max(max(abs(v), 1).bit_length() + 1 for v in values)


def rect(x_min, x_max, y_min, y_max):
    n = signed_bits(x_min, x_max, y_min, y_max)
    b = Bits()
    b.unsigned(n, 5)
    for v in (x_min, x_max, y_min, y_max):
        b.signed(v, n)
    return b.to_bytes()


def matrix(tx, ty):
    n = signed_bits(tx, ty)
    b = Bits()
    b.unsigned(0, 1)  # no scale
    b.unsigned(0, 1)  # no rotation
    b.unsigned(n, 5)
    b.signed(tx, n)
    b.signed(ty, n)
    return b.to_bytes()


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 0x3F, len(body)) + body


def square_shape(shape_id, side, rgb):
    body = struct.pack("<H", shape_id) + rect(0, side, 0, side)
    body += bytes([1, 0x00]) + bytes(rgb)  # one solid fill style
    body += bytes([0])  # no line styles
    body += bytes([0x10])  # 1 fill bit, 0 line bits
    b = Bits()
    # Style change: move to (0, 0), fill style 1.
    b.unsigned(0, 1)
    b.unsigned(0b00101, 5)
    b.unsigned(1, 5)
    b.signed(0, 1)
    b.signed(0, 1)
    b.unsigned(1, 1)
    n = signed_bits(side)
    for vertical, delta in ((False, side), (True, side), (False, -side), (True, -side)):
        b.unsigned(1, 1)  # edge
        b.unsigned(1, 1)  # straight
        b.unsigned(n - 2, 4)
        b.unsigned(0, 1)  # not a general line
        b.unsigned(1 if vertical else 0, 1)
        b.signed(delta, n)
    b.unsigned(0, 6)  # end of shape
    return tag(2, body + b.to_bytes())


def fscommand(command, arguments):
    url = b"FSCommand:" + command.encode() + b"\0"
    target = arguments.encode() + b"\0"
    action = bytes([0x83]) + struct.pack("<H", len(url) + len(target)) + url + target
    return tag(12, action + b"\0")


def place(depth, x, y, character=None):
    if character is None:
        body = bytes([0x05]) + struct.pack("<H", depth)  # move, matrix
    else:
        body = bytes([0x06]) + struct.pack("<HH", depth, character)  # character, matrix
    return tag(26, body + matrix(x, y))


def clip():
    tags = tag(9, bytes([0x1F, 0x4E, 0x79]))  # background colour
    tags += square_shape(1, SQUARE * TWIPS, (0xF3, 0x9C, 0x12))
    travel = (STAGE_W - SQUARE) * TWIPS
    y = (STAGE_H - SQUARE) // 2 * TWIPS
    for frame in range(FRAMES):
        x = travel * frame // (FRAMES - 1)
        tags += place(1, x, y, character=1 if frame == 0 else None)
        if frame == 0:
            tags += fscommand("visible", "flash_done*0")
        if frame == FRAMES - 1:
            tags += fscommand("visible", "flash_done*1")
            tags += tag(12, bytes([0x07, 0x00]))  # stop() on the last frame
        tags += tag(1)  # show frame
    tags += tag(0)
    body = rect(0, STAGE_W * TWIPS, 0, STAGE_H * TWIPS) + struct.pack("<BBH", 0, RATE, FRAMES) + tags
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(clip())
