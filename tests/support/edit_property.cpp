/*
 * Runs random outline-editing commands on glyphs through the editor model and checks that undo,
 * redo and Repeat behave. RunEditProperty routes messages to a recorder and gives each simple
 * glyph its own GlyphRun, but all runs share one Random, so the commands drawn for a glyph depend
 * on every glyph before it and the whole run is fixed by the seed. GlyphRun::Run snapshots the
 * outline and its written bytes, runs the commands, undoes them all and compares (1e-9 and byte
 * for byte), redoes the same number of steps and compares with the state after the commands, then
 * undoes again and closes the editor. Repeat is checked by fitting, per coordinate, the affine map
 * the action applied (FitAffine) and testing that Repeat applied the same map. Every failure is
 * added as text to the shared report.
 */
#include "support/edit_property.h"

#include "font/glyf_codec.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>

namespace qlrtest {

namespace {

using qlr::TGlyphEditModel;
using qlr::TGlyphOutline;
using qlr::TGlyphPoint;

// Wraps one mt19937 so every random choice in a run comes from the seed in a fixed order.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    // 0 ... n - 1
    int Below(int n) { return n <= 0 ? 0 : int(engine_() % uint32_t(n)); }
    // The draw divided by 2^32 lies in [0, 1), so the result lies in [lo, hi); for example,
    // Real(50, 200) gives a scale from 50 up to, but not including, 200.
    double Real(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
    // Below(100) is 0 to 99, so Chance(40) holds for 40 of the 100 values, Chance(0) never holds
    // and Chance(100) always holds.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 engine_;
};

// Writes the glyph's current entry through the codec so that two states compare as bytes; a glyph
// without an entry gives an empty vector.
std::vector<uint8_t> Encoded(const qlr::TFTfont& font, int glyph) {
    qlr::TGlyphEncoder encoder;
    std::vector<uint8_t> out;
    const qlr::TGlyphEntry* entry = font.Glyf->Entry(glyph);
    if (entry && encoder.Encode(*entry, out) != qlr::TGlyphWriteError::None)
        out = {0xFF}; // unwritable: never equal to a written record
    return out;
}

// First difference of two outlines beyond the tolerance, empty when none.
std::string Difference(const TGlyphOutline& a, const TGlyphOutline& b, double tolerance) {
    // Checks run from structure to points, and only the first difference is reported; the point
    // number in the message counts from 1.
    if (a.EndPoints != b.EndPoints)
        return "contour ends differ";
    if (a.Instructions != b.Instructions)
        return "instructions differ";
    if (a.Points.size() != b.Points.size())
        return "point counts differ";
    for (size_t i = 0; i < a.Points.size(); ++i) {
        const TGlyphPoint &p = a.Points[i], &q = b.Points[i];
        // The negated <= also counts NaN as a difference, which a plain > would let through.
        if (p.OnCurve != q.OnCurve || !(std::fabs(p.X - q.X) <= tolerance) ||
            !(std::fabs(p.Y - q.Y) <= tolerance)) {
            std::ostringstream s;
            // 17 significant digits show doubles closely enough that two values differing by less
            // than the tolerance still print differently.
            s.precision(17);
            s << "point " << i + 1 << ": (" << p.X << ", " << p.Y << ", " << int(p.OnCurve)
              << ") vs (" << q.X << ", " << q.Y << ", " << int(q.OnCurve) << ")";
            return s.str();
        }
    }
    return {};
}

// Picks each 1-based index from 1 to count with a 40 % chance. Indices stop at 65535 so they fit
// uint16_t. When nothing is picked and count > 0, one random index is used, so the subset is empty
// only for count 0. For example, count 3 may give {1, 3}.
std::vector<uint16_t> RandomSubset(Random& rng, int count) {
    std::vector<uint16_t> subset;
    for (int k = 1; k <= count && k <= 65535; ++k)
        if (rng.Chance(40))
            subset.push_back(uint16_t(k));
    if (subset.empty() && count > 0)
        subset.push_back(uint16_t(1 + rng.Below(count)));
    return subset;
}

// Solves the affine map x' = a x + b y + c (least squares) from point pairs,
// in coordinates centred on the points; false when they do not span the plane.
bool FitAffine(const std::vector<TGlyphPoint>& from, const std::vector<double>& to, double m[3]) {
    // Centring on the means turns the fit into two normal equations in a and b; c then follows
    // from the means.
    const double n = double(from.size());
    double mx = 0, my = 0, mt = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        mx += from[i].X / n;
        my += from[i].Y / n;
        mt += to[i] / n;
    }
    // suu, suv and svv form the 2×2 normal matrix, and sut and svt form its right side.
    double suu = 0, suv = 0, svv = 0, sut = 0, svt = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const double u = from[i].X - mx, v = from[i].Y - my, t = to[i] - mt;
        suu += u * u, suv += u * v, svv += v * v, sut += u * t, svt += v * t;
    }
    // det/(suu·svv) equals 1 − r², where r is the correlation of u and v, so it is near 0 for
    // points close to one line.
    const double det = suu * svv - suv * suv;
    // Points on a line (or on one spot) do not tell the whole map.
    const bool spreadX = suu > 1e-12 * n * (1 + mx * mx);
    const bool spreadY = svv > 1e-12 * n * (1 + my * my);
    // Needs at least three points and requires 1 − r² > 1e-6; otherwise the map is not determined.
    if (from.size() < 3 || !spreadX || !spreadY || !(det > 1e-6 * suu * svv))
        return false;
    // Cramer's rule. For example, (0,0), (2,0) and (0,2) mapped to 1, 5 and 1 give means 2/3, 2/3
    // and 7/3, suu = svv = 24/9, suv = −12/9, sut = 48/9, svt = −24/9 and det = 432/81, hence a =
    // 2 and b = 0.
    m[0] = (sut * svv - svt * suv) / det;
    m[1] = (svt * suu - sut * suv) / det;
    // The fitted plane passes through the centroid, so c = 7/3 − 2·2/3 = 1 in the example, giving
    // x' = 2x + 1.
    m[2] = mt - m[0] * mx - m[1] * my;
    return true;
}

// Owns the editor model of one glyph. The view size and zoom are fixed in the constructor, before
// any command, so commands given in device units (drags, frames) start from a view that depends
// only on the glyph.
class GlyphRun {
public:
    GlyphRun(qlr::TFTfont& font, int glyph, Random& rng, EditPropertyReport& report)
        : font_(font), glyph_(glyph), rng_(rng), report_(report), model_(font, glyph, guides_) {
        model_.SetViewSize(500, 300);
        model_.ZoomToFit();
    }

    // Each operation counts in the report even when it is undone at once for leaving the design
    // space.
    void Run(int operations) {
        // Both snapshots are taken before any command, so the undo-all check compares against the
        // glyph as loaded.
        const TGlyphOutline baseline = model_.Outline();
        const std::vector<uint8_t> baselineBytes = Encoded(font_, glyph_);
        for (int k = 0; k < operations; ++k) {
            OneOperation();
            ++report_.operations;
            // A user works inside the design space; far outside it the
            // doubles that undo works with have no digits left for 1e-9.
            if (MaxCoordinate() > 16384)
                model_.UndoEdit();
        }
        const TGlyphOutline after = model_.Outline();
        int undone = 0;
        // The cap and the stop on a failed UndoEdit keep an undo chain that never empties from
        // looping forever; undone counts only the steps that succeeded.
        while (model_.UndoOption().CanUndo() && undone < 100000 && model_.UndoEdit())
            ++undone;
        Check(Difference(model_.Outline(), baseline, 1e-9), "after undoing all");
        // Bytes catch changes that the point comparison's tolerance would hide, such as rounding
        // on the way to whole font units.
        if (Encoded(font_, glyph_) != baselineBytes)
            Fail("after undoing all the glyph does not write as before");
        // Redo exactly what was undone (a step undone during the run for
        // leaving the design space may still wait beyond them).
        for (int k = 0; k < undone; ++k)
            if (!model_.RedoEdit())
                Fail("a step could not be redone");
        // Redo must return the exact outline seen after the run, again within 1e-9.
        Check(Difference(model_.Outline(), after, 1e-9), "after redoing all");
        // Leave the font as it was for the next glyph.
        while (model_.UndoOption().CanUndo())
            model_.UndoEdit();
        // Called after the undo loop, so the editor is closed only once the glyph is back at its
        // first state.
        model_.CloseEditor();
    }

private:
    // kind_ keeps the last drawn kind; an operation that only adds a contour to an empty glyph
    // does not update it.
    void Fail(const std::string& what) {
        report_.failures.push_back("glyph " + std::to_string(glyph_) + ", operation kind " +
                                   std::to_string(kind_) + ": " + what);
    }
    void Check(const std::string& difference, const char* when) {
        if (!difference.empty())
            Fail(std::string(when) + ": " + difference);
    }

    // Gives 0 for a glyph without points, so Run never undoes in that case.
    double MaxCoordinate() const {
        double m = 0;
        for (const TGlyphPoint& p : model_.Outline().Points)
            m = std::max({m, std::fabs(p.X), std::fabs(p.Y)});
        return m;
    }

    // Contour mode is set before the selection, so the indices chosen count contours rather than
    // points.
    void SelectContours() {
        model_.SetEditMode(true);
        model_.SetContourSelection(RandomSubset(rng_, model_.ContourCount()));
    }
    void SelectPoints() {
        model_.SetEditMode(false);
        model_.SetPointSelection(RandomSubset(rng_, model_.PointCount()));
    }

    // The copied bytes are taken from a fresh random contour selection.
    std::vector<uint8_t> ContourBlock() {
        SelectContours();
        return model_.CopyContours();
    }

    void OneOperation() {
        // Every other kind needs an existing contour, so an empty glyph can only get a new one; no
        // kind is drawn in that case.
        if (model_.ContourCount() == 0) {
            NewContour();
            return;
        }
        // Kinds 18 and 19 fall to default, so 10 % of the draws check Repeat without an action
        // map.
        const int kind = rng_.Below(20);
        kind_ = kind;
        // The undo position taken here shows later whether the command recorded exactly one new
        // action.
        const TGlyphOutline before = model_.Outline();
        const int32_t actions = model_.UndoOption().Position();
        bool repeatable = false;
        switch (kind) {
        case 0:
            SelectContours();
            model_.FinishContourMove(rng_.Below(81) - 40, rng_.Below(81) - 40);
            repeatable = true;
            break;
        case 1:
            SelectContours();
            model_.ApplyPosition(rng_.Below(2001) - 1000, rng_.Below(2001) - 1000,
                                 qlr::TCheckState::Grayed);
            repeatable = true;
            break;
        case 2:
            SelectContours();
            model_.ApplyRotation(rng_.Real(-360, 360));
            repeatable = true;
            break;
        case 3:
            SelectContours();
            model_.ApplyScale(rng_.Real(50, 200), rng_.Real(50, 200));
            repeatable = true;
            break;
        case 4:
            SelectContours();
            model_.ApplyMirror(rng_.Chance(50), rng_.Chance(50));
            repeatable = true;
            break;
        case 5:
            SelectContours();
            model_.ApplySkew(rng_.Chance(70) ? rng_.Real(-1, 1) : 0,
                             rng_.Chance(70) ? rng_.Real(-1, 1) : 0);
            repeatable = true;
            break;
        case 6: {
            SelectContours();
            const qlr::TSelectionFrame f = model_.SelectionFrame();
            // The frame is in device units, and ×1000/zoom converts it to font units; a frame 200
            // wide at zoom 500 gives 400, which is then scaled by 0.5 to 1.5 and kept at least 1.
            const double w = (f.Rect.Right - f.Rect.Left) * 1000.0 / model_.Zoom();
            const double h = (f.Rect.Bottom - f.Rect.Top) * 1000.0 / model_.Zoom();
            model_.ApplySize(int32_t(std::max(1.0, w * rng_.Real(0.5, 1.5))),
                             int32_t(std::max(1.0, h * rng_.Real(0.5, 1.5))));
            repeatable = true;
            break;
        }
        case 7: {
            // Drags within 40 % of the frame's size: undo applies the inverse
            // map, so a shrink by s costs log10(1 / s) digits, and repeated
            // hundredfold shrinks would leave nothing to compare to 1e-9.
            SelectContours();
            model_.SetFrameType(rng_.Chance(50) ? qlr::kFrameStretch : qlr::kFrameRotateSkew);
            const qlr::TSelectionFrame f = model_.SelectionFrame();
            // For example, a frame 100 wide gives w = 40, so the drag ends between 40 left and 40
            // right of the press; the press point is 4 units beyond the frame's bottom-right
            // corner, and the handle number is drawn from 1 to 8.
            const int32_t w = std::max(0, (f.Rect.Right - f.Rect.Left) * 2 / 5);
            const int32_t h = std::max(0, (f.Rect.Bottom - f.Rect.Top) * 2 / 5);
            const qlr::TDevicePoint press{f.Rect.Right + 4, f.Rect.Bottom + 4};
            model_.FinishHandleDrag(
                1 + rng_.Below(8), press,
                {press.X + rng_.Below(2 * w + 1) - w, press.Y + rng_.Below(2 * h + 1) - h});
            repeatable = true;
            break;
        }
        case 8:
            SelectContours();
            // Not marked repeatable, so no Repeat check follows it.
            model_.ChangeDirection();
            break;
        case 9:
            // Deleting happens only when more than one contour exists and not all are selected, so
            // at least one contour always remains.
            if (model_.ContourCount() > 1) {
                SelectContours();
                if (model_.SelectedContours().Count() < size_t(model_.ContourCount()))
                    model_.DeleteContours();
            }
            break;
        case 10: {
            // The block is copied before any cut, so it can be pasted or dropped even after its
            // contours are gone.
            const std::vector<uint8_t> block = ContourBlock();
            if (model_.ContourCount() > 1 && rng_.Chance(50) &&
                model_.SelectedContours().Count() < size_t(model_.ContourCount()))
                model_.CutContours();
            if (rng_.Chance(50))
                model_.PasteContours(block);
            else
                model_.DropSample(block);
            break;
        }
        case 11:
            NewContour();
            break;
        case 12: {
            // One to three contours, each with 0 to 7 points at 0 to 999 in both directions and
            // on-curve 70 % of the time; a contour without points can occur.
            qlr::TTracedContours traced(1 + size_t(rng_.Below(3)));
            for (qlr::TTracedContour& c : traced)
                for (int k = 0, n = rng_.Below(8); k < n; ++k)
                    c.Points.push_back({uint8_t(rng_.Chance(70) ? 1 : 0), double(rng_.Below(1000)),
                                        double(rng_.Below(1000))});
            model_.ImportContours(traced);
            break;
        }
        case 13:
            SelectPoints();
            // Point moves use half the contour-move range, −20 to 20 in each direction.
            model_.FinishPointMove(rng_.Below(41) - 20, rng_.Below(41) - 20);
            repeatable = true;
            break;
        case 14: {
            SelectPoints();
            // A coordinate left empty is passed as nullopt. This kind is not marked repeatable, so
            // no Repeat check follows it.
            const qlr::TCheckState states[] = {
                qlr::TCheckState::Checked, qlr::TCheckState::Unchecked, qlr::TCheckState::Grayed};
            std::optional<int32_t> x, y;
            if (rng_.Chance(60))
                x = rng_.Below(2001) - 1000;
            if (rng_.Chance(60))
                y = rng_.Below(2001) - 1000;
            model_.ApplyPosition(x, y, states[rng_.Below(3)]);
            break;
        }
        case 15:
            // Points are added only while the glyph has fewer than 60000.
            if (model_.PointCount() < 60000) {
                SelectPoints();
                model_.AddPoints();
            }
            break;
        case 16:
            SelectPoints();
            model_.DeletePoints();
            break;
        case 17:
            SelectPoints();
            model_.SetPointsOnCurve(rng_.Chance(50));
            break;
        // Runs Repeat without the action's before state, so only structure is checked.
        default:
            if (model_.UndoOption().CanRepeat())
                CheckRepeat();
            break;
        }
        // Repeat is checked against an action that was recorded just now (an
        // Apply that did nothing leaves the previous action's repeat in place).
        if (repeatable && model_.UndoOption().Position() == actions + 1 &&
            model_.UndoOption().CanRepeat() && rng_.Chance(30))
            CheckRepeat(&before);
    }

    // Adds 1 to 7 points inside 500 × 300, the view size set in the constructor, 70 % of them
    // on-curve.
    void NewContour() {
        model_.NewUserDefinedContour();
        for (int k = 0, n = 1 + rng_.Below(7); k < n; ++k)
            model_.NewContourAddPoint(rng_.Below(500), rng_.Below(300), rng_.Chance(70));
        if (rng_.Chance(20))
            model_.NewContourBack();
        model_.NewContourApply();
    }

    // Repeat maps the points it moved the way the action did: the same affine
    // change (found from the action's own before and after) applied again.
    void CheckRepeat(const TGlyphOutline* beforeAction = nullptr) {
        // before is the state just after the action, since CheckRepeat runs right after the
        // command when called with beforeAction.
        const TGlyphOutline before = model_.Outline();
        if (!model_.RepeatEdit()) {
            Fail("Repeat offered but did not run");
            return;
        }
        ++report_.repeats;
        const TGlyphOutline after = model_.Outline();
        // Repeat must only move points, so the contour ends and point count must stay as they
        // were.
        if (after.EndPoints != before.EndPoints || after.Points.size() != before.Points.size()) {
            Fail("Repeat changed the structure");
            return;
        }
        // Without the action's own before state of the same size, no map can be fitted, so the
        // structural check is all that runs.
        if (!beforeAction || beforeAction->Points.size() != before.Points.size())
            return;
        // The points the action or the repeat moved, with the map the action
        // applied to them (a point only the repeat moved must be a fixed point
        // of that map, so it joins the fit unmoved).
        std::vector<TGlyphPoint> from;
        std::vector<double> toX, toY;
        std::vector<size_t> moved;
        for (size_t i = 0; i < before.Points.size(); ++i) {
            const TGlyphPoint &p = beforeAction->Points[i], &q = before.Points[i];
            const TGlyphPoint& r = after.Points[i];
            // A point that neither the action nor the repeat moved says nothing about the map and
            // is left out.
            if (p.X == q.X && p.Y == q.Y && r.X == q.X && r.Y == q.Y)
                continue;
            moved.push_back(i);
            from.push_back(p);
            toX.push_back(q.X);
            toY.push_back(q.Y);
        }
        if (moved.empty())
            return;
        // Counted in advance and taken back when the fit fails, so the count covers only repeats
        // whose points were actually compared.
        ++report_.repeatsChecked;
        double mx[3] = {}, my[3] = {};
        if (!FitAffine(from, toX, mx) || !FitAffine(from, toY, my)) {
            --report_.repeatsChecked;
            return; // too few points to know the map
        }
        for (size_t k = 0; k < moved.size(); ++k) {
            const TGlyphPoint& q = before.Points[moved[k]];
            // The action's map applied to where the repeat started from.
            const double ex = mx[0] * q.X + mx[1] * q.Y + mx[2];
            const double ey = my[0] * q.X + my[1] * q.Y + my[2];
            const TGlyphPoint& r = after.Points[moved[k]];
            // The tolerance scales with the point's size; for example, ex = 300 and ey = 400 allow
            // 7e-4 in each coordinate.
            const double tolerance = 1e-6 * std::max(1.0, std::fabs(ex) + std::fabs(ey));
            if (!(std::fabs(r.X - ex) <= tolerance && std::fabs(r.Y - ey) <= tolerance)) {
                std::ostringstream s;
                s << "Repeat moved point " << moved[k] + 1 << " from (" << q.X << ", " << q.Y
                  << ") to (" << r.X << ", " << r.Y << "), the action's map gives (" << ex << ", "
                  << ey << "); the action moved it from (" << from[k].X << ", " << from[k].Y
                  << "), " << from.size() << " points, map " << mx[0] << " " << mx[1] << " "
                  << mx[2] << " / " << my[0] << " " << my[1] << " " << my[2];
                Fail(s.str());
                return;
            }
        }
    }

    qlr::TFTfont& font_;
    const int glyph_;
    Random& rng_;
    EditPropertyReport& report_;
    // Declared before model_, so it is constructed before the model's constructor receives it.
    qlr::TGuideLines guides_;
    TGlyphEditModel model_;
    int kind_ = 0; // the operation being run, for failure messages
};

} // namespace

// The random stream is shared by all glyphs; a skipped glyph draws nothing, so skipping it does
// not shift later draws.
EditPropertyReport RunEditProperty(qlr::TFTfont& font, const std::vector<int>& glyphs,
                                   uint32_t seed, int operations) {
    EditPropertyReport report;
    qlr::RecordingMessages messages; // declines every question
    qlr::ScopedMessages scoped(messages);
    Random rng(seed);
    for (const int g : glyphs) {
        if (!font.Glyf || font.Glyf->GetGlyphType(g) != qlr::kGlyphSimple)
            continue;
        ++report.glyphs;
        GlyphRun(font, g, rng, report).Run(operations);
    }
    // Any message at all counts as a failure, so the commands must never have to ask or warn.
    for (const auto& e : messages.entries)
        report.failures.push_back("unexpected message: " + e.text);
    return report;
}

// Collects 1-based glyphs from 1 to GetGlyphCount that are simple and have at least one contour.
// They are shuffled with the seed and cut to count, then sorted, so the result is ascending and
// the same for the same seed.
std::vector<int> SampleSimpleGlyphs(const qlr::TFTfont& font, int count, uint32_t seed) {
    std::vector<int> simple;
    for (int g = 1; font.Glyf && g <= font.Glyf->GetGlyphCount(); ++g) {
        const qlr::TGlyphEntry* e = font.Glyf->Entry(g);
        if (e->GlyphType == qlr::kGlyphSimple && e->Simple && !e->Simple->EndPoints.empty())
            simple.push_back(g);
    }
    std::mt19937 engine(seed);
    std::shuffle(simple.begin(), simple.end(), engine);
    if (simple.size() > size_t(count))
        simple.resize(size_t(count));
    std::sort(simple.begin(), simple.end());
    return simple;
}

} // namespace qlrtest
