#!/usr/bin/python3
"""compare-fonts.py ORIGINAL SAVED [--resaved FILE] [--no-ots]

Checks a font that Quillara loaded and saved against the file it came from:

- the OpenType sanitizer accepts the saved file (when it accepts the original);
- the file structure is sound: directory sorted by tag with the right search
  values, table checksums, head.checkSumAdjustment;
- every table is the same as in the original (decoded with fontTools, or byte
  for byte for tables the model keeps as read), except the values the model
  recomputes, and those must equal what fontTools computes from the saved file:
  glyph and head bounds, maxp maxima, hhea extremes and numberOfHMetrics,
  OS/2 first and last character, the advance of use-my-metrics composites;
  indexToLocFormat and loca follow the glyph data; a signature becomes the
  empty signature table;
- the left side bearings follow the recomputed glyph boxes, so that every
  glyph keeps its origin (xMin - lsb): they are not compared here, the corpus
  check compares where FreeType places every glyph instead
  (tests/corpus/placement_corpus_test.cpp); head flags bit 1 ("left side
  bearing point at x = 0") may only be cleared, and only when some glyph's
  origin in the saved font is not at 0;
- with --resaved, saving the saved file again gave the same bytes.

Prints one line per difference and exits with 1 when there is any, 0 otherwise.
"""

import io
import math
import struct
import subprocess
import sys

from fontTools.misc.xmlWriter import XMLWriter
from fontTools.ttLib import TTFont

USE_MY_METRICS = 0x0200
EMPTY_DSIG = struct.pack(">LHH", 1, 0, 0)

HEAD_RECOMPUTED = {"checkSumAdjustment", "xMin", "yMin", "xMax", "yMax", "indexToLocFormat",
                   "flags"}
HEAD_FLAG_LSB_AT_ZERO = 0x0002
HHEA_RECOMPUTED = {"advanceWidthMax", "minLeftSideBearing", "minRightSideBearing", "xMaxExtent",
                   "numberOfHMetrics"}
MAXP_RECOMPUTED = {"maxPoints", "maxContours", "maxCompositePoints", "maxCompositeContours",
                   "maxComponentElements", "maxComponentDepth"}
OS2_RECOMPUTED = {"usFirstCharIndex", "usLastCharIndex"}


class Report:
    def __init__(self):
        self.problems = []
        self.notes = []

    def problem(self, text):
        self.problems.append(text)

    def note(self, text):
        self.notes.append(text)


def ots_accepts(path):
    result = subprocess.run(["ots-sanitize", path, "/dev/null"], capture_output=True, text=True)
    return result.returncode == 0, (result.stdout + result.stderr).strip()


def sfnt_checks(data, report):
    """Directory order, search values, checksums, checkSumAdjustment."""
    num_tables = struct.unpack(">H", data[4:6])[0]
    power = 1
    while power * 2 <= num_tables:
        power *= 2
    expected = (16 * power, int(math.log2(power)), 16 * (num_tables - power))
    found = struct.unpack(">HHH", data[6:12])
    if num_tables and found != expected:
        report.problem(f"search values {found}, expected {expected}")
    tags = []
    head_offset = None
    for i in range(num_tables):
        tag, checksum, offset, length = struct.unpack(">4sLLL", data[12 + 16 * i:28 + 16 * i])
        tags.append(tag)
        padded = bytearray(data[offset:offset + (length + 3) // 4 * 4])
        if tag == b"head":
            head_offset = offset
            padded[8:12] = b"\0\0\0\0"
        if len(padded) % 4:
            padded += b"\0" * (4 - len(padded) % 4)
        total = sum(struct.unpack(">%dL" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        if total != checksum:
            report.problem(f"checksum of {tag.decode('latin-1')}: {checksum:#x}, expected {total:#x}")
        if offset % 4:
            report.problem(f"{tag.decode('latin-1')} starts at {offset}, not a multiple of 4")
    if tags != sorted(tags):
        report.problem("directory not sorted by tag")
    if head_offset is not None:
        whole = bytearray(data)
        whole[head_offset + 8:head_offset + 12] = b"\0\0\0\0"
        if len(whole) % 4:
            whole += b"\0" * (4 - len(whole) % 4)
        total = sum(struct.unpack(">%dL" % (len(whole) // 4), whole)) & 0xFFFFFFFF
        adjustment = (0xB1B0AFBA - total) & 0xFFFFFFFF
        stored = struct.unpack(">L", data[head_offset + 8:head_offset + 12])[0]
        if stored != adjustment:
            report.problem(f"checkSumAdjustment {stored:#x}, expected {adjustment:#x}")


def table_xml(font, tag):
    buffer = io.StringIO()
    writer = XMLWriter(buffer)
    font[tag].toXML(writer, font)
    return buffer.getvalue()


def compare_fields(tag, original, saved, skip, report):
    names = sorted(set(vars(original)) | set(vars(saved)))
    for name in names:
        if name in skip or name.startswith("_") or name in ("tableTag",):
            continue
        a, b = getattr(original, name, None), getattr(saved, name, None)
        if hasattr(a, "__dict__") and hasattr(b, "__dict__"):  # e.g. OS/2 panose
            a, b = vars(a), vars(b)
        if a != b:
            report.problem(f"{tag}.{name}: {a!r} became {b!r}")


def transform_of(component):
    if hasattr(component, "transform"):
        return [[round(v * 16384) for v in row] for row in component.transform]
    return [[16384, 0], [0, 16384]]


def component_key(c):
    where = (c.x, c.y) if hasattr(c, "x") else ("points", c.firstPt, c.secondPt)
    return (c.glyphName, where, c.flags, transform_of(c))


def program_bytes(glyph):
    return glyph.program.getBytecode() if hasattr(glyph, "program") else b""


def compare_glyphs(original, saved, report):
    og, sg = original["glyf"], saved["glyf"]
    differing = 0
    for name in original.getGlyphOrder():
        a, b = og[name], sg[name]
        problem = None
        if a.numberOfContours != b.numberOfContours:
            problem = f"numberOfContours {a.numberOfContours} became {b.numberOfContours}"
        elif a.numberOfContours > 0:
            if list(a.coordinates) != list(b.coordinates):
                problem = "coordinates differ"
            elif list(a.endPtsOfContours) != list(b.endPtsOfContours):
                problem = "end points differ"
            elif [f & 1 for f in a.flags] != [f & 1 for f in b.flags]:
                problem = "on-curve flags differ"
            elif (a.flags[0] & 0x40) != (b.flags[0] & 0x40):
                problem = "overlap flag differs"
        elif a.numberOfContours < 0:
            if [component_key(c) for c in a.components] != [component_key(c) for c in b.components]:
                problem = "components differ"
        if problem is None and a.numberOfContours != 0 and program_bytes(a) != program_bytes(b):
            problem = "instructions differ"
        if problem:
            differing += 1
            if differing <= 10:
                report.problem(f"glyph {name}: {problem}")
    if differing > 10:
        report.problem(f"... {differing} glyphs differ in all")


def half_even(value):
    return int(round(value))  # Python rounds halves to even


def box_differs_only_by_halves(glyf, glyph, stored, computed):
    """True when every differing value is an exact half that was rounded to even
    where fontTools rounds it up."""
    from fontTools.misc.arrayTools import calcBounds
    coords, _, _ = glyph.getCoordinates(glyf)
    exact = calcBounds(coords)
    for ours, theirs, value in zip(stored, computed, exact):
        if ours == theirs:
            continue
        if value - math.floor(value) != 0.5 or ours != half_even(value):
            return False
    return True


def check_recomputed(original, saved, report):
    glyf, hmtx = saved["glyf"], saved["hmtx"]
    halves = []
    for name in saved.getGlyphOrder():
        g = glyf[name]
        if g.numberOfContours == 0:
            continue
        probe = g.__class__()
        probe.__dict__.update(g.__dict__)
        probe.recalcBounds(glyf)
        computed = (probe.xMin, probe.yMin, probe.xMax, probe.yMax)
        stored = (g.xMin, g.yMin, g.xMax, g.yMax)
        if stored == computed:
            continue
        if box_differs_only_by_halves(glyf, g, stored, computed):
            halves.append(name)
        else:
            report.problem(f"glyph {name}: box {stored}, fontTools computes {computed}")
    if halves:
        report.note(f"boxes with exact halves rounded to even (fontTools rounds up): "
                    f"{', '.join(halves[:8])}{' ...' if len(halves) > 8 else ''} ({len(halves)})")

    # The font-wide values are checked against fontTools' own recalculation
    # from the glyph boxes stored in the saved file (checked just above).
    head = saved["head"]
    maxp = saved["maxp"]
    probe_maxp = maxp.__class__()
    probe_maxp.__dict__.update(maxp.__dict__)
    probe_head = head.__class__()
    probe_head.__dict__.update(head.__dict__)
    saved.tables["head"] = probe_head
    try:
        probe_maxp.recalc(saved)
    finally:
        saved.tables["head"] = head
    stored = (head.xMin, head.yMin, head.xMax, head.yMax)
    computed = (probe_head.xMin, probe_head.yMin, probe_head.xMax, probe_head.yMax)
    if stored != computed:
        report.problem(f"head box {stored}, fontTools computes {computed}")
    for field in sorted(MAXP_RECOMPUTED):
        if getattr(maxp, field) != getattr(probe_maxp, field):
            report.problem(f"maxp.{field} {getattr(maxp, field)}, fontTools computes "
                           f"{getattr(probe_maxp, field)}")

    hhea = saved["hhea"]
    probe_hhea = hhea.__class__()
    probe_hhea.__dict__.update(hhea.__dict__)
    probe_hhea.recalc(saved)
    for field in ("advanceWidthMax", "minLeftSideBearing", "minRightSideBearing", "xMaxExtent"):
        if getattr(hhea, field) != getattr(probe_hhea, field):
            report.problem(f"hhea.{field} {getattr(hhea, field)}, fontTools computes "
                           f"{getattr(probe_hhea, field)}")
    advances = [hmtx[n][0] for n in saved.getGlyphOrder()]
    count = len(advances)
    while count > 1 and advances[count - 2] == advances[-1]:
        count -= 1
    if hhea.numberOfHMetrics != count:
        report.problem(f"hhea.numberOfHMetrics {hhea.numberOfHMetrics}, expected {count}")

    if "OS/2" in saved and "cmap" in saved:
        os2 = saved["OS/2"]
        probe = os2.__class__()
        probe.__dict__.update(os2.__dict__)
        probe.updateFirstAndLastCharIndex(saved)
        for field in sorted(OS2_RECOMPUTED):
            if getattr(os2, field) != getattr(probe, field):
                report.problem(f"OS/2.{field} {getattr(os2, field):#x}, fontTools computes "
                               f"{getattr(probe, field):#x}")


def compare_metrics(original, saved, report):
    """Advances; the side bearings follow the boxes (see the module text)."""
    oh, sh = original["hmtx"], saved["hmtx"]
    glyf = saved["glyf"] if "glyf" in saved else None
    differing = 0
    for name in original.getGlyphOrder():
        oa, sa = oh[name][0], sh[name][0]
        expected_advance = oa
        if glyf is not None:
            g = glyf[name]
            if g.numberOfContours < 0:
                flagged = [c for c in g.components if c.flags & USE_MY_METRICS]
                if flagged:
                    expected_advance = sh[flagged[-1].glyphName][0]
        if sa != expected_advance:
            differing += 1
            if differing <= 10:
                report.problem(f"hmtx {name}: advance {oa} became {sa}, "
                               f"expected {expected_advance}")


def some_origin_off_zero(font):
    """True when a glyph with an outline has xMin - lsb other than 0."""
    glyf, hmtx = font["glyf"], font["hmtx"]
    for name in font.getGlyphOrder():
        g = glyf[name]
        if g.numberOfContours == 0 or not hasattr(g, "xMin"):
            continue
        if g.xMin - hmtx[name][1] != 0:
            return True
    return False


def compare_head_flags(original, saved, report):
    before, after = original["head"].flags, saved["head"].flags
    if (before ^ after) & ~HEAD_FLAG_LSB_AT_ZERO & 0xFFFF:
        report.problem(f"head.flags {before:#06x} became {after:#06x}")
        return
    if "glyf" not in saved or "hmtx" not in saved:
        if before != after:
            report.problem(f"head.flags {before:#06x} became {after:#06x}")
        return
    expected = before
    if some_origin_off_zero(saved):
        expected &= ~HEAD_FLAG_LSB_AT_ZERO
    if after != expected:
        report.problem(f"head.flags {before:#06x} became {after:#06x}, expected {expected:#06x}")


def compare(original_path, saved_path, resaved_path, run_ots):
    report = Report()
    original_bytes = open(original_path, "rb").read()
    saved_bytes = open(saved_path, "rb").read()

    if run_ots:
        original_ok, _ = ots_accepts(original_path)
        saved_ok, saved_text = ots_accepts(saved_path)
        if not original_ok:
            report.note("the sanitizer rejects the original too")
        elif not saved_ok:
            report.problem("ots-sanitize: " + saved_text.replace("\n", " | "))

    sfnt_checks(saved_bytes, report)
    if resaved_path is not None and open(resaved_path, "rb").read() != saved_bytes:
        report.problem("saving the saved file again gives other bytes")

    original = TTFont(original_path, lazy=True)
    saved = TTFont(saved_path, lazy=True, checkChecksums=0)
    otags = sorted(original.reader.keys())
    stags = sorted(saved.reader.keys())
    if [t for t in otags if original.reader.tables[t].length] != stags:
        report.problem(f"tables {otags} became {stags}")

    for tag in stags:
        if tag not in original.reader:
            continue
        raw_a, raw_b = original.reader[tag], saved.reader[tag]
        if tag == "DSIG":
            if raw_b != EMPTY_DSIG:
                report.problem("DSIG is not the empty signature table")
            continue
        if tag == "loca":
            continue
        if tag == "glyf":
            compare_glyphs(original, saved, report)
            continue
        if tag == "hmtx":
            compare_metrics(original, saved, report)
            continue
        if raw_a == raw_b:
            continue
        if tag == "head":
            compare_fields(tag, original[tag], saved[tag], HEAD_RECOMPUTED, report)
            compare_head_flags(original, saved, report)
        elif tag == "hhea":
            compare_fields(tag, original[tag], saved[tag], HHEA_RECOMPUTED, report)
        elif tag == "maxp":
            compare_fields(tag, original[tag], saved[tag], MAXP_RECOMPUTED, report)
        elif tag == "OS/2":
            compare_fields(tag, original[tag], saved[tag], OS2_RECOMPUTED, report)
        else:
            try:
                same = table_xml(original, tag) == table_xml(saved, tag)
            except Exception as error:  # a table fontTools cannot decode: bytes must match
                report.problem(f"{tag}: bytes differ and fontTools cannot decode it ({error})")
                continue
            if not same:
                report.problem(f"{tag}: contents differ")

    if "glyf" in saved and "hmtx" in saved and "hhea" in saved and "maxp" in saved:
        try:
            check_recomputed(original, saved, report)
        except Exception as error:
            report.problem(f"fontTools could not recompute the derived values: {error}")
    return report


def main(argv):
    args = list(argv[1:])
    run_ots = True
    resaved = None
    if "--no-ots" in args:
        args.remove("--no-ots")
        run_ots = False
    if "--resaved" in args:
        i = args.index("--resaved")
        resaved = args[i + 1]
        del args[i:i + 2]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    report = compare(args[0], args[1], resaved, run_ots)
    for note in report.notes:
        print("note: " + note)
    for problem in report.problems:
        print("DIFF: " + problem)
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
