#!/usr/bin/python3
"""Compares the layout tables (GSUB, GPOS, GDEF) of fonts through glyph numbers.

  layout_compare.py insert ORIGINAL CHANGED --inserted I[,J...]
      CHANGED is ORIGINAL with glyphs inserted at the 0-based numbers given (as
      they are in CHANGED). Its tables, mapped back to the old numbers, must
      equal ORIGINAL's exactly (formats of coverage and class tables aside).
  layout_compare.py same ORIGINAL CHANGED
      The same with nothing inserted (e.g. after an insertion and its deletion).
  layout_compare.py delete ORIGINAL OURS SUBSET --deleted I[,J...]
      OURS is ORIGINAL with the glyphs deleted by Quillara; SUBSET is written
      by fontTools' subsetter told to keep every other glyph (the options of
      pyftsubset --gids=... --layout-features='*' --glyph-names
      --no-layout-closure --notdef-outline --name-IDs='*' --name-languages='*').
      Compares what each lookup does, matching lookups by their index in
      ORIGINAL (the subsetter prunes and renumbers lookups), and prints every
      difference with its category; exits 1 for one not known to be intended.
  layout_compare.py pick FONT
      Prints a glyph number that layout rules use (a ligature component, an
      alternate, a mark ...), for a deletion test.
  layout_compare.py shape ORIGINAL CHANGED --inserted I[,J...]
      Shapes test strings for every script the font covers with hb-shape in
      both fonts; glyphs and positions must be the same (through the map).

Glyph names never matter: many fonts have none (post format 3).
"""
import json
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otTables
from fontTools import unicodedata

LAYOUT = ("GSUB", "GPOS", "GDEF")
TAG_ATTRS = {"FeatureTag", "ScriptTag", "LangSysTag"}
# Attributes that only say how a table is stored, not what it means.
STORAGE_ATTRS = {"Format", "ValueFormat", "ValueFormat1", "ValueFormat2", "DeltaFormat"}


def load(path):
    font = TTFont(path)
    order = font.getGlyphOrder()
    return font, {name: i for i, name in enumerate(order)}


def counts_attr(name):
    return name.endswith("Count") and name not in ("ClassCount", "Class1Count", "Class2Count")


# ---------------------------------------------------------------------------
# Exact structure, glyphs as numbers (insert)

def structure(obj, gid, back, depth=0):
    """A plain tree of obj with glyph names replaced by back(glyph id)."""
    if depth > 60:
        raise RuntimeError("structure too deep")
    if obj is None or isinstance(obj, (int, float, bool)):
        return obj
    if isinstance(obj, str):
        return ("g", back(gid[obj])) if obj in gid else obj
    if isinstance(obj, (list, tuple)):
        return [structure(v, gid, back, depth + 1) for v in obj]
    if isinstance(obj, dict):
        items = [(structure(k, gid, back, depth + 1), structure(v, gid, back, depth + 1))
                 for k, v in obj.items()]
        return sorted(items, key=repr)
    if isinstance(obj, otTables.Coverage):
        return ["Coverage", structure(obj.glyphs, gid, back, depth + 1)]
    if isinstance(obj, otTables.ClassDef):
        return ["ClassDef", structure({k: v for k, v in obj.classDefs.items() if v},
                                      gid, back, depth + 1)]
    if isinstance(obj, (otTables.SingleSubst,)):
        return ["SingleSubst", structure(obj.mapping, gid, back, depth + 1)]
    out = [type(obj).__name__]
    for name in sorted(vars(obj)):
        if name.startswith("_") or name in ("Format",) and isinstance(
                obj, (otTables.Coverage, otTables.ClassDef)):
            continue
        value = getattr(obj, name)
        if name in TAG_ATTRS:
            out.append((name, value))
            continue
        out.append((name, structure(value, gid, back, depth + 1)))
    return out


def table_structure(font, gid, tag, back):
    if tag not in font:
        return None
    return structure(font[tag].table, gid, back)


def first_difference(a, b, path="table"):
    if type(a) != type(b):
        return f"{path}: {repr(a)[:200]} != {repr(b)[:200]}"
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{path}: length {len(a)} != {len(b)}: {repr(a)[:300]} / {repr(b)[:300]}"
        for i, (x, y) in enumerate(zip(a, b)):
            label = x[0] if isinstance(x, tuple) and x and isinstance(x[0], str) else i
            d = first_difference(x, y, f"{path}/{label}")
            if d:
                return d
        return None
    if isinstance(a, tuple):
        return first_difference(list(a), list(b), path)
    return None if a == b else f"{path}: {repr(a)[:200]} != {repr(b)[:200]}"


def back_map(inserted):
    """New glyph id -> old glyph id (None for an inserted one)."""
    inserted = sorted(inserted)
    ins = set(inserted)

    def back(g):
        if g in ins:
            return ("new", g)
        below = 0
        for i in inserted:
            if i < g:
                below += 1
        return g - below
    return back


def compare_exact(original, changed, inserted):
    ofont, ogid = load(original)
    cfont, cgid = load(changed)
    back = back_map(inserted)
    problems = []
    for tag in LAYOUT:
        a = table_structure(ofont, ogid, tag, lambda g: g)
        b = table_structure(cfont, cgid, tag, back)
        d = first_difference(a, b, tag)
        if d:
            problems.append(d)
    return problems


# ---------------------------------------------------------------------------
# What each lookup does (delete, against the subsetter)

class Semantics:
    def __init__(self, path):
        self.font, self.gid = load(path)
        self.all = frozenset(range(len(self.gid)))
        self.differences = []

    def g(self, name):
        return self.gid[name]

    def gs(self, names):
        return tuple(self.g(n) for n in names)

    def value(self, v):
        # No value record and an empty one (value format 0) both adjust nothing.
        if v is None:
            return ()
        out = {}
        for name in ("XPlacement", "YPlacement", "XAdvance", "YAdvance"):
            x = getattr(v, name, 0) or 0
            if x:
                out[name] = x
        for name in ("XPlaDevice", "YPlaDevice", "XAdvDevice", "YAdvDevice"):
            d = getattr(v, name, None)
            if d is not None:
                out[name] = self.device(d)
        return tuple(sorted(out.items()))

    def device(self, d):
        if d is None:
            return None
        return tuple(sorted((k, tuple(v) if isinstance(v, list) else v)
                            for k, v in vars(d).items() if not k.startswith("_")))

    def anchor(self, a):
        if a is None:
            return None
        out = [a.XCoordinate, a.YCoordinate, getattr(a, "AnchorPoint", None)]
        for name in ("XDeviceTable", "YDeviceTable"):
            out.append(self.device(getattr(a, name, None)))
        return tuple(out)

    def class_sets(self, classdef, within=None):
        """class -> frozenset of glyphs (class 0: every glyph not listed)."""
        defs = classdef.classDefs if classdef else {}
        universe = self.all if within is None else within
        sets = {}
        listed = set()
        for name, c in defs.items():
            g = self.g(name)
            if g in universe:
                sets.setdefault(c, set()).add(g)
                listed.add(g)
        sets[0] = set(universe) - listed
        return {c: frozenset(s) for c, s in sets.items()}

    def coverage(self, cov):
        return self.gs(cov.glyphs) if cov else ()

    # Subtables -> (kind, frozen content) or None when the subtable can never apply.
    def subtable(self, t, st, ref):
        name = type(st).__name__
        if name.startswith("Extension"):
            return self.subtable(st.ExtensionLookupType, st.ExtSubTable, ref)
        kind = name
        if name == "SingleSubst":
            m = {self.g(k): self.g(v) for k, v in st.mapping.items()}
            return (kind, frozenset(m.items())) if m else None
        if name == "MultipleSubst":
            m = {self.g(k): self.gs(v) for k, v in st.mapping.items()}
            return (kind, frozenset(m.items())) if m else None
        if name == "AlternateSubst":
            m = {self.g(k): self.gs(v) for k, v in st.alternates.items() if v}
            return (kind, frozenset(m.items())) if m else None
        if name == "LigatureSubst":
            m = {}
            for k, ligs in st.ligatures.items():
                rules = tuple(sorted((self.gs(l.Component), self.g(l.LigGlyph)) for l in ligs))
                if rules:
                    m[self.g(k)] = rules
            return (kind, frozenset(m.items())) if m else None
        if name == "ReverseChainSingleSubst":
            cov = self.coverage(st.Coverage)
            m = {g: self.g(s) for g, s in zip(cov, st.Substitute)}
            ctx = tuple(frozenset(self.coverage(c)) for c in st.BacktrackCoverage) + \
                ("|",) + tuple(frozenset(self.coverage(c)) for c in st.LookAheadCoverage)
            if not m or any(isinstance(c, frozenset) and not c for c in ctx):
                return None
            return (kind, frozenset(m.items()), ctx)
        if name in ("ContextSubst", "ChainContextSubst", "ContextPos", "ChainContextPos"):
            return self.context(st, name, ref)
        if name == "SinglePos":
            cov = self.coverage(st.Coverage)
            if st.Format == 1:
                m = {g: self.value(st.Value) for g in cov}
            else:
                m = {g: self.value(v) for g, v in zip(cov, st.Value)}
            return (kind, frozenset(m.items())) if m else None
        if name == "PairPos":
            cov = self.coverage(st.Coverage)
            if st.Format == 1:
                m = {}
                for g, ps in zip(cov, st.PairSet):
                    for r in ps.PairValueRecord:
                        m[(g, self.g(r.SecondGlyph))] = (self.value(getattr(r, "Value1", None)),
                                                          self.value(getattr(r, "Value2", None)))
                return ("Pair", frozenset(m.items())) if m else None
            c1 = self.class_sets(st.ClassDef1, frozenset(cov))
            c2 = self.class_sets(st.ClassDef2)
            out = set()
            for i, rec in enumerate(st.Class1Record):
                first = c1.get(i)
                if not first:
                    continue
                for j, r2 in enumerate(rec.Class2Record):
                    second = c2.get(j)
                    if not second:
                        continue
                    v = (self.value(getattr(r2, "Value1", None)),
                         self.value(getattr(r2, "Value2", None)))
                    if v == ((), ()) or v == (None, None) or v == ((), None) or v == (None, ()):
                        continue
                    out.add((first, second, v))
            return ("PairClass", frozenset(out)) if out else None
        if name == "CursivePos":
            cov = self.coverage(st.Coverage)
            m = {g: (self.anchor(r.EntryAnchor), self.anchor(r.ExitAnchor))
                 for g, r in zip(cov, st.EntryExitRecord)}
            return (kind, frozenset(m.items())) if m else None
        if name in ("MarkBasePos", "MarkLigPos", "MarkMarkPos"):
            return self.mark_attachment(st, name)
        raise RuntimeError("unknown subtable " + name)

    def mark_attachment(self, st, name):
        if name == "MarkBasePos":
            marks, others = st.MarkCoverage, st.BaseCoverage
            mark_records = st.MarkArray.MarkRecord
            rows = [[r.BaseAnchor] for r in st.BaseArray.BaseRecord]
        elif name == "MarkMarkPos":
            marks, others = st.Mark1Coverage, st.Mark2Coverage
            mark_records = st.Mark1Array.MarkRecord
            rows = [[r.Mark2Anchor] for r in st.Mark2Array.Mark2Record]
        else:
            marks, others = st.MarkCoverage, st.LigatureCoverage
            mark_records = st.MarkArray.MarkRecord
            rows = [[c.LigatureAnchor for c in la.ComponentRecord]
                    for la in st.LigatureArray.LigatureAttach]
        mcov, ocov = self.coverage(marks), self.coverage(others)
        by_class = {}
        for g, r in zip(mcov, mark_records):
            by_class.setdefault(r.Class, set()).add(g)
        # A class stands for the marks in it: the subsetter renumbers classes.
        key = {c: frozenset(gs) for c, gs in by_class.items()}
        mark_part = frozenset((g, key[r.Class], self.anchor(r.MarkAnchor))
                              for g, r in zip(mcov, mark_records))
        other_part = set()
        for g, comps in zip(ocov, rows):
            for ci, anchors in enumerate(comps):
                for c, a in enumerate(anchors):
                    if c in key and a is not None:
                        other_part.add((g, ci, key[c], self.anchor(a)))
        if not mark_part or not ocov:
            return None
        return (name, mark_part, frozenset(other_part))

    def context(self, st, name, ref):
        chained = name.startswith("Chain")
        sub = name.endswith("Subst")
        rec_attr = "SubstLookupRecord" if sub else "PosLookupRecord"

        def records(r):
            return tuple((x.SequenceIndex, ref(x.LookupListIndex))
                         for x in getattr(r, rec_attr))

        cov = frozenset(self.coverage(getattr(st, "Coverage", None))) if st.Format != 3 else None
        rules = set()
        if st.Format == 1:
            rsname = ("ChainSubRuleSet" if sub else "ChainPosRuleSet") if chained else \
                ("SubRuleSet" if sub else "PosRuleSet")
            rname = rsname[:-3]
            for g, rs in zip(self.coverage(st.Coverage), getattr(st, rsname)):
                if not rs:
                    continue
                for r in getattr(rs, rname):
                    if chained:
                        rules.add((self.gs(r.Backtrack), (g,) + self.gs(r.Input),
                                   self.gs(r.LookAhead), records(r)))
                    else:
                        rules.add(((g,) + self.gs(r.Input), records(r)))
        elif st.Format == 2:
            if chained:
                cds = (st.BacktrackClassDef, st.InputClassDef, st.LookAheadClassDef)
            else:
                cds = (None, st.ClassDef, None)
            sets = [self.class_sets(cd) if cd is not None else None for cd in cds]
            csname = ("ChainSubClassSet" if sub else "ChainPosClassSet") if chained else \
                ("SubClassSet" if sub else "PosClassSet")
            rname = ("ChainSubClassRule" if sub else "ChainPosClassRule") if chained else \
                ("SubClassRule" if sub else "PosClassRule")
            for c, cs in enumerate(getattr(st, csname) or []):
                if not cs:
                    continue
                first = sets[1].get(c, frozenset()) & cov
                if not first:
                    continue
                for r in getattr(cs, rname):
                    if chained:
                        seqs = (tuple(sets[0].get(k, frozenset()) for k in r.Backtrack),
                                (first,) + tuple(sets[1].get(k, frozenset()) for k in r.Input),
                                tuple(sets[2].get(k, frozenset()) for k in r.LookAhead))
                    else:
                        seqs = ((first,) + tuple(sets[1].get(k, frozenset()) for k in r.Class),)
                    if any(not s for seq in seqs for s in seq):
                        continue
                    rules.add(seqs + (records(r),))
        else:
            if chained:
                seqs = (tuple(frozenset(self.coverage(c)) for c in st.BacktrackCoverage),
                        tuple(frozenset(self.coverage(c)) for c in st.InputCoverage),
                        tuple(frozenset(self.coverage(c)) for c in st.LookAheadCoverage))
            else:
                seqs = (tuple(frozenset(self.coverage(c)) for c in st.Coverage),)
            if any(not s for seq in seqs for s in seq):
                return None
            rules.add(seqs + (records(st),))
        return (name, frozenset(rules)) if rules else None

    def lookups(self, tag, ref):
        """Lookup index -> frozen content (None for one that can never apply);
        a nested lookup is named by ref(index)."""
        if tag not in self.font or not self.font[tag].table.LookupList:
            return []
        out = []
        for lk in self.font[tag].table.LookupList.Lookup:
            subs = [x for x in (self.subtable(lk.LookupType, st, ref) for st in lk.SubTable)
                    if x is not None]
            out.append((lk.LookupFlag, getattr(lk, "MarkFilteringSet", None), tuple(subs))
                       if subs else None)
        return out


def subset_keeping(original, out, gids):
    """Runs the subsetter as pyftsubset would with the options of the check,
    and returns, per table, the original index of each lookup it kept."""
    from fontTools import subset as ftsubset
    from fontTools import ttLib
    kept = {}
    wrapped = {}
    for tag in ("GSUB", "GPOS"):
        cls = ttLib.getTableClass(tag)
        original_method = cls.subset_lookups

        def recording(self, lookup_indices, _tag=tag, _orig=original_method):
            current = kept.setdefault(_tag, None)
            if current is None:
                # A table may have no lookup list at all (a null offset).
                lookups = self.table.LookupList.Lookup if self.table.LookupList else []
                current = list(range(len(lookups)))
            kept[_tag] = [current[i] for i in lookup_indices if i < len(current)]
            return _orig(self, lookup_indices)
        wrapped[cls] = original_method
        cls.subset_lookups = recording
    try:
        ftsubset.main([original, "--gids=" + ",".join(str(g) for g in gids),
                       "--layout-features=*", "--glyph-names", "--no-layout-closure",
                       "--notdef-outline", "--name-IDs=*", "--name-languages=*",
                       "--output-file=" + out])
    finally:
        for cls, method in wrapped.items():
            cls.subset_lookups = method
    return kept


def reachable_lookups(sem, tag):
    """Lookup indices that features (or feature variations) reach, nested ones included."""
    t = sem.font[tag].table
    todo = set()
    if t.FeatureList:
        for fr in t.FeatureList.FeatureRecord:
            todo.update(fr.Feature.LookupListIndex)
    fv = getattr(t, "FeatureVariations", None)
    if fv:
        for rec in fv.FeatureVariationRecord:
            for sub in rec.FeatureTableSubstitution.SubstitutionRecord:
                todo.update(sub.Feature.LookupListIndex)
    seen = set()
    lookups = t.LookupList.Lookup if t.LookupList else []
    while todo:
        i = todo.pop()
        if i in seen or i >= len(lookups):
            continue
        seen.add(i)
        for st in lookups[i].SubTable:
            st = getattr(st, "ExtSubTable", st)
            for attr in ("SubstLookupRecord", "PosLookupRecord"):
                for holder in nested_holders(st):
                    for r in getattr(holder, attr, None) or []:
                        todo.add(r.LookupListIndex)
    return seen


def refs_in(content):
    """Lookup indices a lookup's content names."""
    out = set()
    stack = [content]
    while stack:
        x = stack.pop()
        if isinstance(x, tuple) and len(x) == 2 and x[0] == "lookup":
            out.add(x[1])
        elif isinstance(x, (tuple, frozenset, list)):
            stack.extend(x)
    return out


def live_lookups(sem, tag, contents):
    """Lookups that features reach through rules that can still apply."""
    t = sem.font[tag].table
    todo = set()
    if t.FeatureList:
        for fr in t.FeatureList.FeatureRecord:
            todo.update(fr.Feature.LookupListIndex)
    fv = getattr(t, "FeatureVariations", None)
    if fv:
        for rec in fv.FeatureVariationRecord:
            for sub in rec.FeatureTableSubstitution.SubstitutionRecord:
                todo.update(sub.Feature.LookupListIndex)
    seen = set()
    while todo:
        i = todo.pop()
        if i in seen or i >= len(contents):
            continue
        seen.add(i)
        if contents[i] is not None:
            todo.update(refs_in(contents[i]))
    return seen


def strip_refs(content, kept):
    """content without the lookup records that name lookups not in kept."""
    if isinstance(content, tuple):
        if len(content) == 2 and isinstance(content[0], int) and isinstance(content[1], tuple) \
                and len(content[1]) == 2 and content[1][0] == "lookup":
            return content
        items = []
        for x in content:
            if isinstance(x, tuple) and len(x) == 2 and isinstance(x[0], int) and \
                    isinstance(x[1], tuple) and len(x[1]) == 2 and x[1][0] == "lookup" and \
                    x[1][1] not in kept:
                continue
            items.append(strip_refs(x, kept))
        return tuple(items)
    if isinstance(content, frozenset):
        return frozenset(strip_refs(x, kept) for x in content)
    return content


def nested_holders(st):
    """The rules of a contextual subtable (or the subtable itself for format 3)."""
    out = [st]
    for name in vars(st):
        v = getattr(st, name)
        if isinstance(v, list):
            for rs in v:
                if rs is None or not hasattr(rs, "__dict__"):
                    continue
                for rname in vars(rs):
                    rv = getattr(rs, rname)
                    if isinstance(rv, list):
                        out.extend(r for r in rv if r is not None and hasattr(r, "__dict__"))
    return out


def compare_delete(original, ours, subset, deleted):
    n = len(TTFont(original, lazy=True).getGlyphOrder())
    kept_lookups = subset_keeping(original, subset, [g for g in range(n) if g not in deleted])
    a, b = Semantics(ours), Semantics(subset)
    expected, unexpected = [], []
    if len(b.gid) != n - len(deleted):
        return [], [f"the subsetter kept {len(b.gid)} glyphs, not {n - len(deleted)}"]
    for tag in ("GSUB", "GPOS"):
        if tag not in a.font:
            continue
        ref = lambda i: ("lookup", i)
        la = a.lookups(tag, ref)
        origin = kept_lookups.get(tag, list(range(len(b.lookups(tag, ref)))))
        lb = {origin[j]: x for j, x in enumerate(b.lookups(tag, lambda j: ref(origin[j])
                                                            if j < len(origin) else ("?", j)))}
        reach = reachable_lookups(a, tag)
        live = live_lookups(a, tag, la)
        for i, x in enumerate(la):
            y = lb.get(i)
            if x == y or (x is None and i not in lb):
                continue
            if y is None and i not in lb and i not in reach:
                expected.append(f"{tag} lookup {i}: never used by a feature; the subsetter prunes it")
                continue
            if y is None and i not in lb and i not in live:
                expected.append(f"{tag} lookup {i}: used only by rules that can no longer apply; "
                                "the subsetter prunes it")
                continue
            if y is not None and strip_refs(x, set(lb)) == y:
                expected.append(f"{tag} lookup {i}: nested lookups the subsetter pruned stay named")
                continue
            category = classify(x, y)
            line = f"{tag} lookup {i} ({category or 'unexplained'}): ours {short(x)} / subset {short(y)}"
            (expected if category else unexpected).append(line)
    da, db = gdef(a), gdef(b)
    for name in sorted(set(da) | set(db)):
        if da.get(name) != db.get(name):
            unexpected.append(f"GDEF {name}: ours {short(da.get(name))} / subset {short(db.get(name))}")
    return expected, unexpected


def gdef(sem):
    out = {}
    if "GDEF" not in sem.font:
        return out
    t = sem.font["GDEF"].table
    if t.GlyphClassDef:
        out["GlyphClassDef"] = {sem.g(k): v for k, v in t.GlyphClassDef.classDefs.items() if v}
    if t.MarkAttachClassDef:
        out["MarkAttachClassDef"] = {sem.g(k): v for k, v in
                                     t.MarkAttachClassDef.classDefs.items() if v}
    if t.AttachList:
        out["AttachList"] = {g: tuple(p.PointIndex) for g, p in
                             zip(sem.coverage(t.AttachList.Coverage), t.AttachList.AttachPoint)}
    if t.LigCaretList:
        out["LigCaretList"] = {g: tuple(sem.device(c) for c in lg.CaretValue) for g, lg in
                               zip(sem.coverage(t.LigCaretList.Coverage),
                                   t.LigCaretList.LigGlyph)}
    if getattr(t, "MarkGlyphSetsDef", None):
        out["MarkGlyphSets"] = [frozenset(sem.coverage(c)) for c in t.MarkGlyphSetsDef.Coverage]
    # An empty list or class definition says what an absent one says.
    return {k: v for k, v in out.items() if v}


def short(x):
    return repr(x)[:300]


def classify(ours, theirs):
    """Why a lookup may differ from the subsetter's on purpose; None if it should not."""
    kinds = {s[0] for s in (ours[2] if ours else ())} | {s[0] for s in (theirs[2] if theirs else ())}
    if kinds == {"MultipleSubst"}:
        # The subsetter drops a multiple substitution when any glyph of its
        # sequence goes; Quillara takes only the glyph out of the sequence.
        return "multiple substitution keeps the rest of its sequence"
    return None


# ---------------------------------------------------------------------------
# Picking a glyph that layout uses

def pick(path):
    """Up to three glyphs, comma-separated: one that a substitution uses
    (ligature component, alternate, substitute), one that a positioning uses
    (mark, first glyph of a pair) and one a class definition lists."""
    font, gid = load(path)
    n = len(gid)
    substituted, positioned, classed = [], [], []

    def subtables(tag):
        if tag in font and font[tag].table.LookupList:
            for lk in font[tag].table.LookupList.Lookup:
                for st in lk.SubTable:
                    yield getattr(st, "ExtSubTable", st)
    for st in subtables("GSUB"):
        if isinstance(st, otTables.LigatureSubst):
            for ligs in st.ligatures.values():
                for l in ligs:
                    substituted += [gid[c] for c in l.Component]
        elif isinstance(st, otTables.AlternateSubst):
            for v in st.alternates.values():
                substituted += [gid[g] for g in v]
        elif isinstance(st, otTables.SingleSubst):
            substituted += [gid[v] for v in st.mapping.values()]
        elif isinstance(st, otTables.ChainContextSubst) and st.Format == 2:
            classed += [gid[g] for g in st.InputClassDef.classDefs]
    for st in subtables("GPOS"):
        if isinstance(st, otTables.MarkBasePos):
            positioned += [gid[g] for g in st.MarkCoverage.glyphs]
        elif isinstance(st, otTables.PairPos) and st.Format == 1:
            positioned += [gid[g] for g in st.Coverage.glyphs]
        elif isinstance(st, otTables.PairPos) and st.Format == 2:
            classed += [gid[g] for g in st.ClassDef2.classDefs]
    # Not a component of a composite glyph: the subsetter would keep it.
    components = set()
    if "glyf" in font:
        glyf = font["glyf"]
        for name in font.getGlyphOrder():
            g = glyf[name]
            if g.isComposite():
                components.update(c.glyphName for c in g.components)
    used = {gid[c] for c in components}
    chosen = []
    for candidates in (substituted, positioned, classed):
        candidates = sorted(c for c in set(candidates) if 0 < c < n and c not in used
                            and c not in chosen)
        if candidates:
            chosen.append(candidates[len(candidates) // 2])
    return ",".join(str(c) for c in sorted(chosen)) if chosen else None


# ---------------------------------------------------------------------------
# Shaping

def shaping_strings(path):
    font = TTFont(path, lazy=True)
    cmap = font.getBestCmap() or {}
    by_script = {}
    for code in sorted(cmap):
        if code < 0x21 or code > 0x10FFFF or 0xD800 <= code <= 0xDFFF:
            continue
        by_script.setdefault(unicodedata.script(chr(code)), []).append(code)
    strings = []
    for script, codes in sorted(by_script.items()):
        if script in ("Zzzz",):
            continue
        # Runs of neighbouring characters (clusters, ligatures, marks on bases)
        # and every character after the script's first few letters.
        for i in range(0, len(codes), 3):
            strings.append("".join(chr(c) for c in codes[i:i + 5]))
        heads = codes[:4]
        for h in heads:
            for c in codes[:: max(1, len(codes) // 40)]:
                strings.append(chr(h) + chr(c) + chr(h))
    strings = [s for s in strings if "\n" not in s and "\r" not in s]
    return strings[:4000]


def shape(path, strings):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
        f.write("\n".join(strings) + "\n")
        name = f.name
    out = subprocess.run(["hb-shape", "--no-glyph-names", "--output-format=json",
                          "--text-file=" + name, path],
                         capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def compare_shaping(original, changed, inserted):
    strings = shaping_strings(original)
    a = shape(original, strings)
    b = shape(changed, strings)
    back = back_map(inserted)
    problems = []
    if len(a) != len(b):
        return [f"{len(a)} shaped lines against {len(b)}"]
    for s, x, y in zip(strings, a, b):
        mapped = [dict(g, g=back(g["g"])) for g in y]
        if x != mapped:
            problems.append(f"{s!r}: {x} != {mapped}")
    return problems, len(strings)


def main(argv):
    mode = argv[1]
    if mode == "pick":
        print(pick(argv[2]))
        return 0
    inserted = []
    if "--inserted" in argv:
        inserted = [int(x) for x in argv[argv.index("--inserted") + 1].split(",")]
    if mode in ("insert", "same"):
        problems = compare_exact(argv[2], argv[3], inserted)
        for p in problems:
            print("difference:", p)
        return 1 if problems else 0
    if mode == "shape":
        problems, count = compare_shaping(argv[2], argv[3], inserted)
        for p in problems[:20]:
            print("shaping differs:", p)
        print(f"shaped {count} strings, {len(problems)} differ")
        return 1 if problems else 0
    if mode == "delete":
        deleted = [int(x) for x in argv[argv.index("--deleted") + 1].split(",")]
        expected, unexpected = compare_delete(argv[2], argv[3], argv[4], deleted)
        for p in expected:
            print("intended:", p)
        for p in unexpected:
            print("UNEXPECTED:", p)
        return 1 if unexpected else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
