#!/usr/bin/python3
"""Screen positions and expected outlines for the samples strip end-to-end test.

  samples_geometry.py sample SHOT
      "X Y" of the middle of the first sample's glyph: the samples strip at the
      left of the main window draws its glyphs in navy (0,0,128); the top-most
      navy pixels left of x = 300 belong to the first row of samples
  samples_geometry.py added SAMPLES ORIGINAL SAVED GLYPH
      the saved glyph must hold the original glyph's contours unchanged and,
      after them, the contours of one sample glyph of the samples font scaled
      from its units per em to the edited font's (rounded half to even, as the
      editor writes); prints the sample's glyph name
  samples_geometry.py same ORIGINAL SAVED GLYPH
      the saved glyph has exactly the original's points, contours and flags
"""
import sys

from screen_pixels import read_screenshot

NAVY = (0, 0, 128)


def sample(shot):
    width, height, at = read_screenshot(shot)
    limit = min(width, 300)
    navy = [(x, y) for y in range(height) for x in range(limit) if at(x, y) == NAVY]
    if not navy:
        sys.exit("no samples on the screen")
    top = min(y for _, y in navy)
    # The first row's glyphs: navy pixels within one glyph height of the top-most one.
    row = [(x, y) for x, y in navy if y < top + 40]
    left = min(x for x, _ in row)
    first = [(x, y) for x, y in row if x < left + 50]
    xs = [x for x, _ in first]
    ys = [y for _, y in first]
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def outline(font, name):
    glyph = font["glyf"][name]
    if glyph.numberOfContours <= 0:
        return [], [], []
    coordinates, ends, flags = glyph.getCoordinates(font["glyf"])
    return [tuple(p) for p in coordinates], list(ends), [f & 1 for f in flags]


def added(samples_path, original_path, saved_path, name):
    from fontTools.ttLib import TTFont
    samples, original, saved = TTFont(samples_path), TTFont(original_path), TTFont(saved_path)
    points, ends, flags = outline(original, name)
    new_points, new_ends, new_flags = outline(saved, name)
    if new_points[:len(points)] != points or new_ends[:len(ends)] != ends or \
            new_flags[:len(flags)] != flags:
        sys.exit("the glyph's own contours changed")
    extra = len(new_ends) - len(ends)
    if extra <= 0:
        sys.exit("no contours were added")
    base = len(points)
    added_points = new_points[base:]
    added_ends = [e - base for e in new_ends[len(ends):]]
    added_flags = new_flags[base:]
    factor = original["head"].unitsPerEm / samples["head"].unitsPerEm
    for candidate in samples.getGlyphOrder():
        s_points, s_ends, s_flags = outline(samples, candidate)
        scaled = [(round(x * factor), round(y * factor)) for x, y in s_points]
        if s_ends == added_ends and s_flags == added_flags and scaled == added_points:
            print(candidate)
            return
    sys.exit("the added contours are no sample: %d contours, ends %s" % (extra, added_ends))


def same(original_path, saved_path, name):
    from fontTools.ttLib import TTFont
    if outline(TTFont(original_path), name) != outline(TTFont(saved_path), name):
        sys.exit("the glyph differs from the original")


def main():
    command = sys.argv[1]
    if command == "sample":
        sample(sys.argv[2])
    elif command == "added":
        added(*sys.argv[2:6])
    elif command == "same":
        same(*sys.argv[2:5])
    else:
        sys.exit("unknown command " + command)
    return 0


if __name__ == "__main__":
    sys.exit(main())
