#!/usr/bin/python3
"""Screen geometry and expected outlines for the glyph editor end-to-end test.

  editor_geometry.py cell SHOT INDEX
      centre "X Y" of overview cell INDEX (0-based, in glyph order)
  editor_geometry.py canvas SHOT
      "LEFT TOP WIDTH HEIGHT" of the glyph editor's drawing area: it starts
      below the horizontal ruler's black bottom line and right of the vertical
      ruler's black right line, and ends where the scroll bars begin
  editor_geometry.py bars SHOT LEFT TOP WIDTH HEIGHT
      "L T R B MX MY" (drawing-area pixels) of the contour selection frame with
      rotation handles, read from its four solid edge bars
  editor_geometry.py point FONT GLYPH INDEX WIDTH HEIGHT
      drawing-area pixel "X Y" of a point of the glyph in an editor that has
      fitted the glyph to WIDTH x HEIGHT pixels
  editor_geometry.py ink FONT GLYPH WIDTH HEIGHT
      "CONTOUR X Y": the 1-based number of the glyph's contour with the
      largest box, and a drawing-area pixel in its ink: halfway between its
      left edge and the left edge of the smallest contour, at the height of
      the smallest contour's middle (for "g", in the stroke left of the bowl)
  editor_geometry.py check ORIGINAL SAVED GLYPH WIDTH HEIGHT POINT DX DY [CONTOUR MX MY PX PY QX QY]
      compares the saved glyph with the original after point POINT was dragged
      by (DX, DY) pixels (then undone and redone) and, when given, contour
      CONTOUR (1-based) was turned by a rotation handle pressed at (PX, PY) and
      released at (QX, QY) about the frame centre (MX, MY); the arithmetic is
      the editor's own, so every coordinate must match exactly
"""
import math
import sys

from screen_pixels import read_screenshot

SILVER = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def cell(shot, index):
    width, height, at = read_screenshot(shot)
    for y in range(height):
        for x in range(width - 60):
            if all(at(x + k, y) == SILVER for k in range(40)):
                right = x
                while at(right + 1, y) == SILVER:
                    right += 1
                cell_width = right - x + 2
                bottom = next(b for b in range(y + 1, height)
                              if all(at(x + k, b) == BLACK for k in range(cell_width)))
                cell_height = bottom - y + 1
                columns = 0
                while at(x + columns * cell_width + 5, y) == SILVER:
                    columns += 1
                row, column = divmod(index, columns)
                cx = x + column * cell_width + cell_width // 2
                cy = y + row * cell_height + cell_height // 2
                if cy >= height - cell_height // 2:
                    sys.exit("cell %d is below the visible rows" % index)
                print(cx, cy)
                return
    sys.exit("no overview grid on the screen")


def canvas(shot):
    width, height, at = read_screenshot(shot)
    for y in range(1, height - 100):
        for x in range(1, width - 100):
            if at(x, y - 1) != BLACK or at(x - 1, y) != BLACK or at(x - 1, y - 1) == BLACK:
                continue
            if not all(at(x + k, y - 1) == BLACK for k in range(100)):
                continue
            if not all(at(x - 1, y + k) == BLACK for k in range(100)):
                continue
            # The ruler above is neither black nor white (away from its ticks).
            if all(at(x + k, y - 3) in (BLACK, WHITE) for k in range(2, 12)):
                continue

            def extent(step):
                run, k = 0, 1
                while True:
                    p = at(x + k, y + 1) if step == "x" else at(x + 1, y + k)
                    if p is None:
                        return None
                    run = run + 1 if p != WHITE else 0
                    if run == 8:
                        return k - 7
                    k += 1

            w, h = extent("x"), extent("y")
            if w and h:
                print(x, y, w, h)
                return
    sys.exit("no glyph editor on the screen")


def bars(shot, left, top, w, h):
    _, _, at = read_screenshot(shot)

    def black(x, y):
        return at(left + x, top + y) == BLACK

    def white(x, y):
        return at(left + x, top + y) == WHITE

    horizontal, vertical = [], []
    for y in range(h - 1):
        for x in range(w - 7):
            if all(black(x + i, y + j) for i in range(8) for j in range(2)) and \
               all(white(x + i, y - 1) and white(x + i, y + 2) for i in range(8)) and \
               white(x - 1, y) and white(x + 8, y):
                horizontal.append((x, y))
    for y in range(h - 7):
        for x in range(w - 1):
            if all(black(x + i, y + j) for i in range(2) for j in range(8)) and \
               all(white(x - 1, y + j) and white(x + 2, y + j) for j in range(8)) and \
               white(x, y - 1) and white(x, y + 8):
                vertical.append((x, y))
    if len(horizontal) != 2 or len(vertical) != 2:
        sys.exit("frame bars not found: %s %s" % (horizontal, vertical))
    (tx, ty), (_, by) = sorted(horizontal, key=lambda p: p[1])
    (lx, ly), (rx, _) = sorted(vertical)
    print(lx + 4, ty + 4, rx - 5, by - 5, tx + 3, ly + 3)


# ---------------------------------------------------------------------------
# The editor's arithmetic (view mapping, fit, moves, rotation), as it computes.

def round_half_even(v):
    return int(round(v))


def glyph_outline(font, name):
    glyph = font["glyf"][name]
    coordinates, ends, flags = glyph.getCoordinates(font["glyf"])
    return [list(map(float, p)) for p in coordinates], list(ends), glyph


class View:
    """The editor's view after fitting the glyph's box to the drawing area."""

    def __init__(self, box, width, height):
        x_min, y_min, x_max, y_max = box
        self.width, self.height = width, height
        zx = width * 1000.0 * 0.95 / (x_max - x_min) if x_max != x_min else 100.0
        zy = height * 1000.0 * 0.95 / (y_max - y_min) if y_max != y_min else 100.0
        self.zoom = min(max(min(zx, zy), 1.0), 128000.0)
        self.h = self.clamp(round_half_even((x_min + x_max) / 2 * self.zoom / 1000.0), width)
        self.v = self.clamp(-round_half_even(self.zoom * (y_min + y_max) / 2 / 1000.0), height)

    def clamp(self, position, extent):
        quarter = 3 * extent // 8
        low = round_half_even(self.zoom * -16384 / 1000.0 + quarter)
        high = round_half_even(self.zoom * 16383 / 1000.0 - quarter)
        return min(max(position, low), high) if low < high else 0

    def to_screen(self, x, y):
        return (x * self.zoom / 1000.0 - self.h + self.width / 2.0,
                -y * self.zoom / 1000.0 - self.v + self.height / 2.0)

    def to_font(self, sx, sy):
        return ((self.h + sx - self.width / 2.0) * 1000.0 / self.zoom,
                -(self.v + sy - self.height / 2.0) * 1000.0 / self.zoom)


def angle_at(centre, x, y):
    dx, dy = float(x - centre[0]), float(y - centre[1])
    if dy != 0:
        a = math.atan(dx / dy)
        return a + math.pi if dy < 0 else a
    if dx > 0:
        return math.pi / 2
    if dx < 0:
        return 3 * math.pi / 2
    return 0.0


def point(font_path, name, index, width, height):
    from fontTools.ttLib import TTFont
    font = TTFont(font_path)
    points, _, glyph = glyph_outline(font, name)
    view = View((glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax), width, height)
    sx, sy = view.to_screen(*points[index])
    print(round_half_even(sx), round_half_even(sy))


def ink(font_path, name, width, height):
    from fontTools.ttLib import TTFont
    font = TTFont(font_path)
    points, ends, glyph = glyph_outline(font, name)
    view = View((glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax), width, height)
    boxes, first = [], 0
    for number, end in enumerate(ends, 1):
        xs = [p[0] for p in points[first:end + 1]]
        ys = [p[1] for p in points[first:end + 1]]
        boxes.append(((max(xs) - min(xs)) * (max(ys) - min(ys)), number, min(xs),
                      (min(ys) + max(ys)) / 2))
        first = end + 1
    small, large = min(boxes), max(boxes)
    sx, sy = view.to_screen((large[2] + small[2]) / 2, small[3])
    print(large[1], round_half_even(sx), round_half_even(sy))


def check(original, saved, name, width, height, moved, dx, dy, rotation):
    from fontTools.ttLib import TTFont
    before = TTFont(original)
    points, ends, glyph = glyph_outline(before, name)
    view = View((glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax), width, height)
    # The point drag, its undo and its redo.
    ox, oy = dx * 1000.0 / view.zoom, dy * 1000.0 / view.zoom
    p = points[moved]
    p[0] += ox
    p[1] -= oy
    p[0] += -ox
    p[1] -= -oy
    p[0] += ox
    p[1] -= oy
    if rotation:
        contour, mx, my, px, py, qx, qy = rotation
        angle = angle_at((mx, my), px, py) - angle_at((mx, my), qx, qy)
        cx, cy = view.to_font(mx, my)
        c, s = math.cos(angle), math.sin(angle)
        first = 0 if contour == 1 else ends[contour - 2] + 1
        for q in points[first:ends[contour - 1] + 1]:
            u, v = q[0] - cx, q[1] - cy
            q[0], q[1] = c * u + s * v + cx, c * v - s * u + cy
        print("rotation %.6f degrees about (%.3f, %.3f)" % (math.degrees(angle), cx, cy))
    expected = [(round_half_even(x), round_half_even(y)) for x, y in points]
    after = TTFont(saved)
    got, got_ends, _ = glyph_outline(after, name)
    got = [(int(x), int(y)) for x, y in got]
    print("zoom %.6f, scroll %d,%d; point %d now at %s" % (view.zoom, view.h, view.v, moved,
                                                         expected[moved]))
    if got_ends != ends:
        sys.exit("contour ends differ: %s, expected %s" % (got_ends, ends))
    wrong = [(i, g, e) for i, (g, e) in enumerate(zip(got, expected)) if g != e]
    if wrong:
        sys.exit("points differ (index, saved, expected): %s" % wrong)
    print("all %d points as expected" % len(expected))


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "cell":
        cell(args[0], int(args[1]))
    elif command == "canvas":
        canvas(args[0])
    elif command == "bars":
        bars(args[0], *map(int, args[1:5]))
    elif command == "point":
        point(args[0], args[1], int(args[2]), int(args[3]), int(args[4]))
    elif command == "ink":
        ink(args[0], args[1], int(args[2]), int(args[3]))
    elif command == "check":
        numbers = list(map(int, args[3:]))
        width, height, moved, dx, dy = numbers[:5]
        rotation = numbers[5:12] if len(numbers) >= 12 else None
        check(args[0], args[1], args[2], width, height, moved, dx, dy, rotation)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
