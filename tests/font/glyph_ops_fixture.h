#pragma once

// A font to run the glyph operations on: the Unicode template (247 glyphs,
// post 2.0 with standard names, cmap (0,0), (1,0), (3,1)) with whatever
// outlines, composites and kerning a test gives it.
#include "font/font.h"
#include "font/template_fonts.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/glyph_ops_support.h"

#include <gtest/gtest.h>

namespace qlrtest {

class GlyphOpsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qlr::CurrentSettings();
        ASSERT_TRUE(qlr::LoadTemplateFont(font, qlr::TTemplateFont::Unicode));
    }
    void TearDown() override { qlr::CurrentSettings() = saved_; }

    // A simple glyph: a box at x with its width as its own mark, so glyphs
    // tell apart after they move.
    void Box(int glyph, double x, double width = 100) {
        font.Glyf->SetGlyphType(glyph, qlr::kGlyphSimple);
        qlr::TGlyphOutline outline;
        outline.Points = {{1, x, 0}, {1, x, 500}, {1, x + width, 500}, {1, x + width, 0}};
        outline.EndPoints = {3};
        font.Glyf->SetGlyphOutline(glyph, std::move(outline));
    }
    // Width of a glyph made by Box; -1 for anything else.
    double BoxWidth(int glyph) const {
        const qlr::TGlyphEntry* e = font.Glyf->Entry(glyph);
        if (!e || e->GlyphType != qlr::kGlyphSimple || e->Simple->Points.size() != 4)
            return -1;
        return e->Simple->Points[2].X - e->Simple->Points[0].X;
    }
    void Composite(int glyph, const std::vector<uint16_t>& components) {
        font.Glyf->SetGlyphType(glyph, qlr::kGlyphComposite);
        for (uint16_t c : components)
            font.Glyf->AddComponent(glyph, c);
    }
    std::vector<uint16_t> ComponentsOf(int glyph) const {
        std::vector<uint16_t> out;
        for (const qlr::TComponent& c : font.Glyf->GetComponents(glyph))
            out.push_back(c.GlyphIndex);
        return out;
    }
    void Kerning(const std::vector<qlr::TqlrKerningPair>& pairs) {
        auto sub = std::make_unique<qlr::TKerningSubTable>();
        sub->SetPairs(pairs);
        if (!font.HasKern) {
            font.Kern = std::make_unique<qlr::TFTkern>();
            font.HasKern = true;
            font.AddTable("kern");
        }
        font.Kern->AddSubTable(std::move(sub));
    }
    std::vector<qlr::TqlrKerningPair> Pairs() const {
        std::vector<qlr::TqlrKerningPair> all;
        for (int s = 0; font.HasKern && s < font.Kern->GetSubTableCount(); ++s)
            for (const auto& p : font.Kern->GetSubTable(s)->Pairs())
                all.push_back(p);
        return all;
    }
    // The 0-based glyph a code maps to in (3, 1), or -1.
    int GlyphOfCode(uint32_t code) const {
        const int64_t at = font.Cmap->FindCharacter(3, 1, code);
        if (at < 0)
            return -1;
        return font.Cmap->GetMapping(font.Cmap->FindEncoding(3, 1), uint32_t(at)).Glyph;
    }
    void Select(const std::vector<int>& glyphs) { font.Glyf->SetSelection(glyphs); }
    void Policies(int32_t simple, int32_t simpleUsed, int32_t composite, int32_t compositeUsed,
                  int32_t empty, int32_t emptyUsed) {
        qlr::Settings& s = qlr::CurrentSettings();
        s.DeleteSimpleGlyphType = simple;
        s.DeleteSimpleGlyphDepType = simpleUsed;
        s.DeleteCompositeGlyphType = composite;
        s.DeleteCompositeGlyphDepType = compositeUsed;
        s.DeleteEmptyGlyphType = empty;
        s.DeleteEmptyGlyphDepType = emptyUsed;
    }
    std::vector<uint8_t> Save() { return SaveImage(font); }
    int Count() const { return font.Glyf->GetGlyphCount(); }

    qlr::RecordingMessages messages;
    qlr::ScopedMessages scope{messages};
    qlr::TFTfont font;

private:
    qlr::Settings saved_;
};

} // namespace qlrtest
