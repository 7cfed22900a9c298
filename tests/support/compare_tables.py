#!/usr/bin/python3
"""Compares tables of two TrueType files as fontTools decodes them.

usage: compare_tables.py EXPECTED.ttf ACTUAL.ttf TAG...

Prints the first differences of every table that decodes differently and
exits 1; exits 0 when every table named decodes the same in both files.
A table missing from both files counts as equal.
"""
import sys

from fontTools.ttLib import TTFont


def gid(font, name):
    return font.getGlyphID(name)


def dump_cmap(font):
    out = []
    for sub in font["cmap"].tables:
        key = (sub.platformID, sub.platEncID, sub.language, sub.format)
        if sub.format == 14:
            body = sorted(
                (vs, sorted((u, None if g is None else gid(font, g)) for u, g in items))
                for vs, items in sub.uvsDict.items())
        else:
            body = sorted((code, gid(font, name)) for code, name in sub.cmap.items())
        out.append((key, body))
    return sorted(out)


def dump_name(font):
    out = []
    for rec in font["name"].names:
        data = rec.string if isinstance(rec.string, bytes) else rec.toBytes()
        out.append((rec.platformID, rec.platEncID, rec.langID, rec.nameID, data.hex()))
    return sorted(out)


def dump_os2(font):
    table = font["OS/2"]
    out = {}
    for key, value in vars(table).items():
        if key == "panose":
            value = sorted(vars(value).items())
        out[key] = value
    return sorted(out.items())


def dump_post(font):
    table = font["post"]
    header = [(key, getattr(table, key)) for key in (
        "formatType", "italicAngle", "underlinePosition", "underlineThickness",
        "isFixedPitch", "minMemType42", "maxMemType42", "minMemType1", "maxMemType1")]
    return [header, font.getGlyphOrder()]


def dump_kern(font):
    table = font["kern"]
    pairs = []
    others = []
    for sub in table.kernTables:
        if getattr(sub, "format", None) == 0:
            for (left, right), value in sub.kernTable.items():
                pairs.append((sub.coverage, gid(font, left), gid(font, right), value))
        else:
            others.append((sub.format, bytes(sub.data).hex()))
    return [table.version, sorted(pairs), others]


def dump_gasp(font):
    table = font["gasp"]
    return [table.version, sorted(table.gaspRange.items())]


DUMPERS = {"cmap": dump_cmap, "name": dump_name, "OS/2": dump_os2,
           "post": dump_post, "kern": dump_kern, "gasp": dump_gasp}


def flatten(value, path="", out=None):
    if out is None:
        out = []
    if isinstance(value, (list, tuple)):
        out.append((path + "#len", len(value)))
        for index, item in enumerate(value):
            flatten(item, "%s[%d]" % (path, index), out)
    else:
        out.append((path, value))
    return out


def main():
    expected_path, actual_path, tags = sys.argv[1], sys.argv[2], sys.argv[3:]
    expected = TTFont(expected_path, lazy=False)
    actual = TTFont(actual_path, lazy=False)
    failed = False
    for tag in tags:
        if tag not in expected and tag not in actual:
            continue
        if (tag in expected) != (tag in actual):
            print("%s: present in only one file" % tag)
            failed = True
            continue
        a = flatten(DUMPERS[tag](expected))
        b = flatten(DUMPERS[tag](actual))
        if a == b:
            continue
        failed = True
        shown = 0
        for index in range(max(len(a), len(b))):
            left = a[index] if index < len(a) else None
            right = b[index] if index < len(b) else None
            if left != right:
                print("%s: expected %r, got %r" % (tag, left, right))
                shown += 1
                if shown == 5:
                    break
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
