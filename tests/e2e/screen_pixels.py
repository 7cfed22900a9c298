"""Pixels of a screenshot for the end-to-end scripts' geometry finders."""
import subprocess


def read_screenshot(path):
    """Returns (width, height, at): at(x, y) is the (r, g, b) of a pixel, None outside the picture."""
    data = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    # Header: P6 WIDTH HEIGHT MAXVAL, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]

    def at(x, y):
        if x < 0 or y < 0 or x >= width or y >= height:
            return None
        i = (y * width + x) * 3
        return tuple(pixels[i:i + 3])

    return width, height, at
