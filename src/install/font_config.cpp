/*
 * Wraps fontconfig queries behind standard types. Each face query goes through List, which rereads
 * the configuration, lists the faces matching a pattern and copies three string properties out
 * before the font set is destroyed. The unique_ptr deleters free the patterns, the object set and
 * the font set on every return path. InstalledFonts passes an empty pattern, which matches every
 * face, and InstalledFileOf narrows it by full name.
 */
#include "install/font_config.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace font_config {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

std::string Text(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    // The string is copied here because the pointer belongs to the face's pattern, which is freed
    // with the font set; a missing property gives an empty string.
    return reinterpret_cast<const char*>(value);
}

// The faces matching the pattern, with their full name, file and format.
std::vector<TInstalledFont> List(FcPattern* pattern) {
    std::vector<TInstalledFont> fonts;
    // Rereading the configuration is what makes a font copied into a scanned
    // folder a moment ago visible; the interval check of FcInitBringUptoDate
    // would hide it for up to half a minute.
    FcInitReinitialize();
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
        FcObjectSetBuild(FC_FULLNAME, FC_FILE, FC_FONTFORMAT, nullptr));
    if (!objects)
        return fonts;
    std::unique_ptr<FcFontSet, FontSetFree> set(FcFontList(nullptr, pattern, objects.get()));
    if (!set)
        return fonts;
    fonts.reserve(size_t(set->nfont));
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* face = set->fonts[i];
        fonts.push_back({Text(face, FC_FULLNAME), Text(face, FC_FILE), Text(face, FC_FONTFORMAT)});
    }
    return fonts;
}

} // namespace

std::vector<TInstalledFont> InstalledFonts() {
    std::unique_ptr<FcPattern, PatternFree> all(FcPatternCreate());
    if (!all)
        return {};
    return List(all.get());
}

std::string InstalledFileOf(const std::string& fullName) {
    std::unique_ptr<FcPattern, PatternFree> byName(FcPatternCreate());
    // An empty name returns before any query, since a pattern without FC_FULLNAME would match
    // every face.
    if (!byName || fullName.empty())
        return {};
    FcPatternAddString(byName.get(), FC_FULLNAME,
                       reinterpret_cast<const FcChar8*>(fullName.c_str()));
    // The first matching face that reports a file wins; faces without FC_FILE are skipped.
    for (const TInstalledFont& font : List(byName.get()))
        if (!font.file.empty())
            return font.file;
    return {};
}

std::vector<std::string> ScannedFolders() {
    std::vector<std::string> folders;
    FcStrList* list = FcConfigGetFontDirs(nullptr);
    if (!list)
        return folders;
    // Each folder is copied before FcStrListDone frees the list.
    while (FcChar8* folder = FcStrListNext(list))
        folders.emplace_back(reinterpret_cast<const char*>(folder));
    FcStrListDone(list);
    return folders;
}

void BringUpToDate() {
    // Unlike List, this rescans only when fontconfig's own interval check allows it.
    FcInitBringUptoDate();
}

} // namespace font_config
