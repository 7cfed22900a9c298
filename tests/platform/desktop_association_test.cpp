/*
 * Tests the parsing and writing of freedesktop mimeapps lists and desktop entries: reading the
 * default applications listed for a MIME type, setting or removing that one entry while leaving
 * other lines alone, reading keys of the main group, building a quoted Exec line for a program
 * path, and checking desktop ids. Most writer cases are confirmed by reading the result back with
 * the matching reader, so the two stay in agreement.
 */
#include "platform/desktop_association.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// The font/ttf line under [Added Associations] is ignored. Spaces around '=' and after ';' are
// trimmed, and the trailing ';' adds no empty entry.
TEST(MimeDefaultApplications, ReadsTheListOfTheDefaultApplicationsGroupOnly) {
    const char* mimeapps = "[Added Associations]\n"
                           "font/ttf=added.desktop;\n"
                           "\n"
                           "[Default Applications]\n"
                           "text/plain=gedit.desktop\n"
                           "font/ttf = org.gnome.font-viewer.desktop; other.desktop;\n";
    EXPECT_EQ(MimeDefaultApplications(mimeapps, "font/ttf"),
              (std::vector<std::string>{"org.gnome.font-viewer.desktop", "other.desktop"}));
    EXPECT_EQ(MimeDefaultApplications(mimeapps, "text/plain"),
              (std::vector<std::string>{"gedit.desktop"}));
    // An absent type and an empty text both give an empty list rather than an error.
    EXPECT_TRUE(MimeDefaultApplications(mimeapps, "font/otf").empty());
    EXPECT_TRUE(MimeDefaultApplications("", "font/ttf").empty());
}

TEST(WithMimeDefaultApplication, SetsOrRemovesOneEntryAndKeepsEveryOtherLine) {
    struct Case {
        const char* before;
        const char* id;
        const char* after;
    };
    // An empty file gains the group. A file without it gets the group appended after a blank line.
    // An existing entry is replaced and moved to the group's first line, while the comment, the
    // look-alike key font/ttf-x and later groups stay. An empty id removes the entry. A last line
    // without a newline gains one. An empty file with an empty id stays empty.
    const Case cases[] = {
        {"", "quillara.desktop", "[Default Applications]\nfont/ttf=quillara.desktop;\n"},
        {"[Added Associations]\nfont/ttf=a.desktop;\n", "quillara.desktop",
         "[Added Associations]\nfont/ttf=a.desktop;\n\n"
         "[Default Applications]\nfont/ttf=quillara.desktop;\n"},
        {"[Default Applications]\ntext/plain=gedit.desktop\nfont/ttf=old.desktop;\n# note\n"
         "font/ttf-x=keep.desktop\n\n[Removed Associations]\nfont/ttf=gone.desktop\n",
         "quillara.desktop",
         "[Default Applications]\nfont/ttf=quillara.desktop;\ntext/plain=gedit.desktop\n# note\n"
         "font/ttf-x=keep.desktop\n\n[Removed Associations]\nfont/ttf=gone.desktop\n"},
        {"[Default Applications]\ntext/plain=gedit.desktop\nfont/ttf = quillara.desktop;\n", "",
         "[Default Applications]\ntext/plain=gedit.desktop\n"},
        {"[Default Applications]\ntext/plain=x.desktop", "old.desktop",
         "[Default Applications]\nfont/ttf=old.desktop;\ntext/plain=x.desktop\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string after = WithMimeDefaultApplication(c.before, "font/ttf", c.id);
        EXPECT_EQ(after, c.after);
        // Removals, with an empty id, are skipped; each set must read back as exactly the one id.
        if (*c.id) {
            EXPECT_EQ(MimeDefaultApplications(after, "font/ttf"), std::vector<std::string>{c.id});
        }
    }
}

// A key before any group header, a key in a [Desktop Action] group and localized keys like
// Name[de] must not match; only [Desktop Entry] counts.
TEST(DesktopEntryValue, ReadsTheMainGroupsValuesAsWritten) {
    const char* entry = "Exec=before-any-group\n"
                        "[Desktop Entry]\n"
                        "Name=Fonts\n"
                        "Name[de]=Schriften\n"
                        "Exec=gnome-font-viewer %u\n"
                        "Icon=org.gnome.font-viewer\n"
                        "[Desktop Action open]\n"
                        "Exec=other\n";
    EXPECT_EQ(DesktopEntryValue(entry, "Exec"), "gnome-font-viewer %u");
    EXPECT_EQ(DesktopEntryValue(entry, "Icon"), "org.gnome.font-viewer");
    EXPECT_EQ(DesktopEntryValue(entry, "Name"), "Fonts");
    // A missing key is nullopt, distinct from an empty value.
    EXPECT_EQ(DesktopEntryValue(entry, "MimeType"), std::nullopt);
}

TEST(DesktopExecForFile, QuotesAndEscapesThePath) {
    struct Case {
        const char* path;
        std::optional<std::string> exec;
    };
    const Case cases[] = {
        {"/usr/bin/quillara", "\"/usr/bin/quillara\" %f"},
        {"/opt/My Apps/quillara", "\"/opt/My Apps/quillara\" %f"},
        {"/o\"p$t`/100%/a\\b", "\"/o\\\\\"p\\\\$t\\\\`/100%%/a\\\\\\\\b\" %f"},
        {"/bad\nname", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecForFile(c.path), c.exec) << c.path;
    // Exec comes back as passed, MimeType gains a trailing ';', and Type is Application.
    const std::string file =
        DesktopEntryFile("Quillara", "\"/usr/bin/quillara\" %f", "quillara", "font/ttf");
    EXPECT_EQ(DesktopEntryValue(file, "Exec"), "\"/usr/bin/quillara\" %f");
    EXPECT_EQ(DesktopEntryValue(file, "MimeType"), "font/ttf;");
    EXPECT_EQ(DesktopEntryValue(file, "Type"), "Application");
}

TEST(IsUsableDesktopId, AcceptsOnlyPlainDesktopFileNames) {
    for (const char* good : {"quillara.desktop", "org.gnome.font-viewer.desktop"})
        EXPECT_TRUE(IsUsableDesktopId(good)) << good;
    // Each of these lacks a non-empty stem before .desktop, or contains a path separator, ';',
    // '=', brackets or a newline, or starts with a dot.
    for (const char* bad :
         {"", ".desktop", "font-viewer", "../x.desktop", "a/b.desktop", "a\\b.desktop",
          "a;b.desktop", "x.desktop\n", "[x].desktop", "a=b.desktop", ".hidden.desktop"})
        EXPECT_FALSE(IsUsableDesktopId(bad)) << bad;
}

} // namespace
} // namespace qlr
