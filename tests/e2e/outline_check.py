#!/usr/bin/python3
"""Simple glyph outlines compared between saved fonts, for the end-to-end tests.

  outline_check.py added BEFORE AFTER GLYPH COUNT
      AFTER's GLYPH keeps every contour of BEFORE's, point for point, and has
      COUNT contours more, none of them degenerate
  outline_check.py same BEFORE AFTER GLYPH
      GLYPH has the same contours, points and advance in both fonts
"""
import sys

from fontTools.ttLib import TTFont


def contours(font, name):
    glyph = font["glyf"][name]
    if glyph.isComposite():
        sys.exit("%s is a composite glyph" % name)
    if glyph.numberOfContours == 0:
        return []
    coordinates, ends, flags = glyph.getCoordinates(font["glyf"])
    result, first = [], 0
    for end in ends:
        result.append(tuple((int(x), int(y), flags[i] & 1)
                            for i, (x, y) in enumerate(coordinates[first:end + 1], first)))
        first = end + 1
    return result


def box(contour):
    xs = [p[0] for p in contour]
    ys = [p[1] for p in contour]
    return min(xs), min(ys), max(xs), max(ys)


def added(before, after, name, count):
    old = contours(TTFont(before), name)
    new = contours(TTFont(after), name)
    rest = list(new)
    for k, contour in enumerate(old, 1):
        if contour not in rest:
            sys.exit("contour %d of %s is no longer there as it was" % (k, name))
        rest.remove(contour)
    if len(rest) != count:
        sys.exit("%s has %d new contours, expected %d (boxes %s)" %
                 (name, len(rest), count, [box(c) for c in rest]))
    for contour in rest:
        x_min, y_min, x_max, y_max = box(contour)
        if len(contour) < 4 or x_max - x_min < 10 or y_max - y_min < 10:
            sys.exit("a new contour of %s is degenerate: %s" % (name, contour))
    print("%s: %d contours kept, %d new with boxes %s" %
          (name, len(old), len(rest), [box(c) for c in rest]))


def same(before, after, name):
    a, b = TTFont(before), TTFont(after)
    old, new = contours(a, name), contours(b, name)
    if old != new:
        sys.exit("%s differs: %d contours (%d points), expected %d (%d points)" %
                 (name, len(new), sum(map(len, new)), len(old), sum(map(len, old))))
    if a["hmtx"][name][0] != b["hmtx"][name][0]:
        sys.exit("the advance of %s is %d, expected %d" %
                 (name, b["hmtx"][name][0], a["hmtx"][name][0]))
    print("%s: the same %d contours" % (name, len(old)))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "added":
        added(args[0], args[1], args[2], int(args[3]))
    elif command == "same":
        same(args[0], args[1], args[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
