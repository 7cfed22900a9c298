#!/usr/bin/python3
"""Composite glyphs for the composite editor's end-to-end test.

  composite_check.py accent FONT GLYPH COMPONENT
      "INDEX X Y": the glyph's index and the offsets of its COMPONENT-th
      (1-based) component; fails unless the glyph is a composite with such a
      component placed by offsets
  composite_check.py check ORIGINAL SAVED GLYPH COMPONENT X Y
      the saved font's GLYPH has the same components as in ORIGINAL, with
      component COMPONENT now at (X, Y) and everything else about it as it
      was; every other glyph's outline and advance are as they were
"""
import sys

from fontTools.ttLib import TTFont


def components(font, name):
    glyph = font["glyf"][name]
    if not glyph.isComposite():
        sys.exit("%s is not a composite glyph" % name)
    return glyph.components


def accent(path, name, number):
    font = TTFont(path)
    parts = components(font, name)
    if number > len(parts) or not hasattr(parts[number - 1], "x"):
        sys.exit("%s has no component %d placed by offsets" % (name, number))
    part = parts[number - 1]
    print(font.getGlyphID(name), part.x, part.y)


def describe(part):
    return {key: value for key, value in vars(part).items() if key not in ("x", "y")}


def check(original, saved, name, number, x, y):
    before, after = TTFont(original), TTFont(saved)
    old, new = components(before, name), components(after, name)
    if len(old) != len(new):
        sys.exit("%s has %d components, expected %d" % (name, len(new), len(old)))
    for k, (a, b) in enumerate(zip(old, new), 1):
        want = (x, y) if k == number else (a.x, a.y)
        if (b.x, b.y) != want:
            sys.exit("component %d (%s) of %s is at %s, expected %s" %
                     (k, b.glyphName, name, (b.x, b.y), want))
        if describe(a) != describe(b):
            sys.exit("component %d of %s changed beyond its offsets: %s, was %s" %
                     (k, name, describe(b), describe(a)))
    if before.getGlyphOrder() != after.getGlyphOrder():
        sys.exit("the glyph order changed")
    glyf_before, glyf_after = before["glyf"], after["glyf"]
    changed = []
    for other in before.getGlyphOrder():
        if other == name:
            continue
        if before["hmtx"][other][0] != after["hmtx"][other][0]:
            changed.append(other)
            continue
        a, b = glyf_before[other], glyf_after[other]
        if a.isComposite() or b.isComposite():
            same = a.isComposite() and b.isComposite() and \
                [(c.glyphName, c.x, c.y) for c in a.components] == \
                [(c.glyphName, c.x, c.y) for c in b.components]
        else:
            same = a.getCoordinates(glyf_before)[:2] == b.getCoordinates(glyf_after)[:2]
        if not same:
            changed.append(other)
    if changed:
        sys.exit("other glyphs changed: %s" % changed[:20])
    if before["hmtx"][name][0] != after["hmtx"][name][0]:
        sys.exit("the advance of %s changed: %s, was %s" %
                 (name, after["hmtx"][name][0], before["hmtx"][name][0]))
    print("component %d of %s at (%d, %d), the rest as it was" % (number, name, x, y))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "accent":
        accent(args[0], args[1], int(args[2]))
    elif command == "check":
        check(args[0], args[1], args[2], int(args[3]), int(args[4]), int(args[5]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
