#!/usr/bin/env python3
"""Writes small hostile TrueType files, one per way a few kilobytes of font can
ask for gigabytes of memory or hours of work, into the folder given.

    make_hostile_fonts.py OUTPUT_FOLDER

Every file is otherwise a plausible font (head, hhea, maxp, OS/2, name, cmap,
post, glyf, loca, hmtx), so the one table that misbehaves is the one under test.
"""

import os
import struct
import sys


def u16(v):
    return struct.pack(">H", v & 0xFFFF)


def s16(v):
    return struct.pack(">h", v)


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def checksum(b):
    b = pad4(b)
    return sum(struct.unpack(">%dI" % (len(b) // 4), b)) & 0xFFFFFFFF


def sfnt(tables, version=0x00010000, records=None):
    """tables: list of (tag, bytes) laid out in order. records, when given,
    replaces the directory: a list of (tag, table index) naming the bytes of
    a laid-out table (several records may name the same bytes)."""
    if records is None:
        records = [(tag, i) for i, (tag, _) in enumerate(tables)]
    n = len(records)
    entry = 1
    while entry * 2 <= n:
        entry *= 2
    search = 16 * entry
    header = u32(version) + u16(n) + u16(search) + u16(entry.bit_length() - 1) + u16(16 * n - search)
    offset = 12 + 16 * n
    placed = []
    body = b""
    for tag, data in tables:
        placed.append((offset + len(body), len(data), checksum(data)))
        body += pad4(data)
    directory = b""
    for tag, index in records:
        at, length, cs = placed[index]
        directory += tag.encode("latin-1") + u32(cs) + u32(at) + u32(length)
    return header + directory + body


def head(index_to_loc_format=1, units_per_em=1000):
    return (u32(0x00010000) + u32(0x00010000) + u32(0) + u32(0x5F0F3CF5) + u16(0x000B) +
            u16(units_per_em) + b"\0" * 16 + s16(0) + s16(-200) + s16(1000) + s16(800) +
            u16(0) + u16(8) + s16(2) + s16(index_to_loc_format) + s16(0))


def hhea(number_of_hmetrics):
    return (u32(0x00010000) + s16(800) + s16(-200) + s16(0) + u16(1000) + s16(0) + s16(0) +
            s16(1000) + s16(1) + s16(0) + s16(0) + b"\0" * 10 + u16(number_of_hmetrics))


def maxp(num_glyphs):
    return u32(0x00010000) + u16(num_glyphs) + b"\0" * 26


def os2(first=0x20, last=0x41):
    t = (u16(1) + s16(500) + u16(400) + u16(5) + u16(0) + b"\0" * 16 + s16(50) + s16(250) +
         s16(0) + b"\0" * 10 + b"\0" * 16 + b"QLRT" + u16(0x40) + u16(first) + u16(last) +
         s16(800) + s16(-200) + s16(0) + u16(1000) + u16(200) + u32(1) + u32(0))
    assert len(t) == 86
    return t


def name_table(family="Hostile"):
    records = []
    strings = b""
    for name_id, text in ((1, family), (2, "Regular"), (4, family + " Regular")):
        data = text.encode("utf-16-be")
        records.append(u16(3) + u16(1) + u16(0x409) + u16(name_id) + u16(len(data)) +
                       u16(len(strings)))
        strings += data
    return u16(0) + u16(len(records)) + u16(6 + 12 * len(records)) + b"".join(records) + strings


def post3():
    return u32(0x00030000) + b"\0" * 28


def cmap_format4(pairs):
    """(3, 1) format 4, each code its own segment."""
    segments = sorted(pairs) + [(0xFFFF, 0)]
    n = len(segments)
    entry = 1
    while entry * 2 <= n:
        entry *= 2
    sub = u16(4) + u16(16 + 8 * n) + u16(0) + u16(2 * n) + u16(2 * entry)
    sub += u16(entry.bit_length() - 1) + u16(2 * n - 2 * entry)
    sub += b"".join(u16(c) for c, _ in segments) + u16(0)
    sub += b"".join(u16(c) for c, _ in segments)
    sub += b"".join(u16((g - c) & 0xFFFF if c != 0xFFFF else 1) for c, g in segments)
    sub += b"".join(u16(0) for _ in segments)
    return u16(0) + u16(1) + u16(3) + u16(1) + u32(12) + sub


def glyf_loca(records):
    glyf = b""
    loca = u32(0)
    for r in records:
        glyf += r + b"\0" * (len(r) % 2)
        loca += u32(len(glyf))
    return glyf, loca


def hmtx(num_glyphs):
    return (u16(600) + s16(0)) * num_glyphs


def box_glyph():
    """A square of four on-curve points, 100 to 500."""
    flags = bytes([0x01, 0x01, 0x01, 0x01])
    xs = s16(100) + s16(400) + s16(0) + s16(-400)
    ys = s16(100) + s16(0) + s16(400) + s16(0)
    return s16(1) + s16(100) + s16(100) + s16(500) + s16(500) + u16(3) + u16(0) + flags + xs + ys


def many_point_glyph(points=65535):
    """One contour of `points` off-curve points, all at the origin: a flag run
    (x and y 'same') repeated, about 2 bytes per 256 points."""
    flags = b""
    left = points
    while left > 0:
        run = min(left, 256)
        flags += bytes([0x30 | 0x08, run - 1]) if run > 1 else bytes([0x30])
        left -= run
    return s16(1) + s16(0) * 4 + u16(points - 1) + u16(0) + flags


def composite(components):
    """components: list of glyph indices, each placed at (0, 0)."""
    out = s16(-1) + s16(0) * 4
    for k, g in enumerate(components):
        flags = 0x0002 | (0x0020 if k + 1 < len(components) else 0)  # XY values, more
        out += u16(flags) + u16(g) + bytes([0, 0])
    return out


def font(records, cmap=None, name=None, extra=(), os2_table=None):
    glyf, loca = glyf_loca(records)
    n = len(records)
    tables = [("OS/2", os2_table or os2()), ("cmap", cmap or cmap_format4([(0x41, 1)])),
              ("glyf", glyf), ("head", head()), ("hhea", hhea(n)), ("hmtx", hmtx(n)),
              ("loca", loca), ("maxp", maxp(n)), ("name", name or name_table()),
              ("post", post3())]
    tables += list(extra)
    return sfnt(tables)


# ---------------------------------------------------------------------------
# The fixtures


def composite_multiplied():
    """A 65535-point glyph, one composite that uses it 512 times, and 2000
    composites that use it once each: 33 M points for one drawing, 131 M for
    recomputing every box."""
    records = [many_point_glyph(), composite([0] * 512)]
    records += [composite([0])] * 2000
    return font(records)


def many_components():
    """300 composites of 1000 components each, every component a 64-point
    glyph: copying the points gathered so far for every component added
    made each drawing quadratic."""
    small = many_point_glyph(64)
    records = [box_glyph(), small] + [composite([1] * 1000)] * 300
    return font(records)


def points_per_glyph():
    """3000 glyphs of 65535 points, about 520 bytes each: 4.7 GB of points."""
    return font([box_glyph()] + [many_point_glyph()] * 3000)


def name_copies():
    """16000 name records, each the whole 64 KB string area: 1 GB of copies."""
    storage = ("x" * 32767).encode("utf-16-be") + b"x"
    count = 16000
    records = b"".join(u16(3) + u16(1) + u16(0x409) + u16(4) + u16(65535) + u16(0)
                       for _ in range(count))
    table = u16(0) + u16(count) + u16(6 + 12 * count) + records + storage
    return font([box_glyph()] * 2, name=table)


def name_overlap():
    """300 records that each start one byte further into a 64 KB string area:
    18 MB of text that cannot be laid out again within 64 KB."""
    storage = bytes(range(256)) * 256
    count = 300
    records = b"".join(u16(1) + u16(0) + u16(0) + u16(256 + k) + u16(60000) + u16(k)
                       for k in range(count))
    table = u16(0) + u16(count) + u16(6 + 12 * count) + records + storage
    return font([box_glyph()] * 2, name=table)


def directory_repeats():
    """4000 directory records that all name the same megabyte: 4 GB kept."""
    block = bytes(1 << 20)
    base = [("OS/2", os2()), ("cmap", cmap_format4([(0x41, 1)])), ("head", head()),
            ("hhea", hhea(1)), ("maxp", maxp(1)), ("name", name_table()), ("post", post3()),
            ("zzzz", block)]
    records = [(tag, i) for i, (tag, _) in enumerate(base)]
    records += [("z%03d" % (k % 1000) if k < 1000 else "y%03d" % (k % 1000), 7)
                for k in range(4000)]
    return sfnt(base, records=records)


def cmap_subtables():
    """65535 encoding records, each with its own format 6 subtable of one
    mapping, all of the same length: writing compared each with every one
    written before, two billion comparisons."""
    count = 65535
    header = u16(0) + u16(count)
    offset = 4 + 8 * count
    records = b""
    subtables = b""
    for k in range(count):
        records += u16(1) + u16(k) + u32(offset + len(subtables))
        subtables += u16(6) + u16(12) + u16(0) + u16(k % 256) + u16(1) + u16(k // 256)
    return font([box_glyph()] * 256, cmap=header + records + subtables)


def caption_codes():
    """One glyph that all of Unicode maps to (a format 13 group): its mapping
    caption runs to millions of characters."""
    group = u32(0) + u32(0x10FFFF) + u32(1)
    sub = u16(13) + u16(0) + u32(16 + 12) + u32(0) + u32(1) + group
    cmap = u16(0) + u16(1) + u16(3) + u16(10) + u32(12) + sub
    return font([box_glyph()] * 2, cmap=cmap)


def empty_format12():
    """The only Unicode encoding is a format 12 subtable without groups."""
    sub = u16(12) + u16(0) + u32(16) + u32(0) + u32(0)
    cmap = u16(0) + u16(1) + u16(3) + u16(10) + u32(12) + sub
    return font([box_glyph()] * 2, cmap=cmap)


def zero_version():
    """Twelve zero bytes: no TrueType version, no tables."""
    return bytes(12)


FIXTURES = {
    "composite-multiplied.ttf": composite_multiplied,
    "many-components.ttf": many_components,
    "points-per-glyph.ttf": points_per_glyph,
    "name-copies.ttf": name_copies,
    "name-overlap.ttf": name_overlap,
    "directory-repeats.ttf": directory_repeats,
    "cmap-subtables.ttf": cmap_subtables,
    "caption-codes.ttf": caption_codes,
    "empty-format12.ttf": empty_format12,
    "zero-version.ttf": zero_version,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
