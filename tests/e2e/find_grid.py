#!/usr/bin/python3
"""Finds the font overview's cell grid on a screenshot.

Prints "LEFT TOP CELL_WIDTH CELL_HEIGHT" of the first cell: its caption strip
is the top-left-most run of pure silver (192,192,192) pixels on the screen,
the strip's right end is one pixel before the cell's black grid line, and the
cell ends with a black grid line across its whole width.
Usage: find_grid.py SCREENSHOT.png
"""
import sys

from screen_pixels import read_screenshot

SILVER = (192, 192, 192)
BLACK = (0, 0, 0)


def main():
    width, height, at = read_screenshot(sys.argv[1])

    for y in range(height):
        for x in range(width - 60):
            if all(at(x + k, y) == SILVER for k in range(40)):
                right = x
                while at(right + 1, y) == SILVER:
                    right += 1
                cell_width = right - x + 2  # the strip stops one pixel before the grid line
                # The cell's bottom grid line is black across the whole cell.
                for bottom in range(y + 1, height):
                    if all(at(x + k, bottom) == BLACK for k in range(cell_width)):
                        print(x, y, cell_width, bottom - y + 1)
                        return 0
                break
    print("no overview grid on the screen", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
