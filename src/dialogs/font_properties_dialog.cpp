/*
 * Builds a two-tab "Font Information" dialog over a font it edits in place. The Properties tab
 * shows figures from the maxp, head, hhea and OS/2 tables when they are present. The Tables tab
 * lists the font's table records from its parallel tag, description, length and supported lists.
 * The constructor fills both lists once. A double-click on a table row goes to TableRowActivated,
 * which may remove that table from the font and then rebuild the table list.
 */
#include "dialogs/font_properties_dialog.h"

#include "dialogs/dialog_help.h"
#include "font/byte_order.h"
#include "font/font.h"
#include "font/layout_tables.h"
#include "platform/user_messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 of each table row holds that row's index into the font's parallel table lists. The list
// is sorted after filling, so a row's visible position cannot be used to find its record.
const int kRecordRole = Qt::UserRole;

// Widths are applied by position, so column i gets widths[i]. Rows are flat, with no tree
// decoration, and are selected whole.
QTreeWidget* MakeList(QWidget* parent, const QString& name, const QStringList& columns,
                      const QList<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}

} // namespace

TFontPropertiesForm::TFontPropertiesForm(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font) {
    setObjectName(QStringLiteral("FontPropertiesForm"));
    setWindowTitle(QStringLiteral("Font Information"));
    pages_ = new QTabWidget(this);
    lvProperties_ = MakeList(pages_, QStringLiteral("lvProperties"), {"Name", "Value"}, {200, 200});
    lvTables_ = MakeList(pages_, QStringLiteral("lvTables"), {"Tag", "Description", "Size", "Used"},
                         {44, 240, 62, 41});
    pages_->addTab(lvProperties_, QStringLiteral("Properties"));
    pages_->addTab(lvTables_, QStringLiteral("Tables"));
    connect(lvTables_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { TableRowActivated(row); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html#font-information"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    resize(447, 396);

    FillProperties();
    FillTables();
    // Opens on the Properties tab whatever the tab widget chose while the pages were being added.
    pages_->setCurrentIndex(0);
}

void TFontPropertiesForm::FillProperties() {
    lvProperties_->clear();
    // Every value is widened to long long and printed in decimal, so signed and unsigned fields of
    // any width share one helper.
    const auto row = [this](const char* name, long long value) {
        new QTreeWidgetItem(lvProperties_, {QString::fromLatin1(name), QString::number(value)});
    };
    // Rows of a table the font lacks are left out.
    if (font_.HasMaxp && font_.Maxp) {
        const qlr::TFTmaxp& m = *font_.Maxp;
        row("NumGlyphs", m.NumGlyphs);
        row("MaxPoints", m.MaxPoints);
        row("MaxContours", m.MaxContours);
        row("MaxCompositePoints", m.MaxCompositePoints);
        row("MaxCompositeContours", m.MaxCompositeContours);
        row("MaxZones", m.MaxZones);
        row("MaxTwilightPoints", m.MaxTwilightPoints);
        row("MaxStorage", m.MaxStorage);
        row("MaxFunctionDefs", m.MaxFunctionDefs);
        row("MaxInstructionDefs", m.MaxInstructionDefs);
        row("MaxStackElements", m.MaxStackElements);
        row("MaxSizeOfInstructions", m.MaxSizeOfInstructions);
        row("MaxComponentElements", m.MaxComponentElements);
        row("MaxComponentDepth", m.MaxComponentDepth);
    }
    if (font_.HasHead && font_.Head) {
        const qlr::TFThead& h = *font_.Head;
        row("X Minimum for all glyph bounding boxes", h.XMin);
        row("Y Minimum for all glyph bounding boxes", h.YMin);
        row("X Maximum for all glyph bounding boxes", h.XMax);
        row("Y Maximum for all glyph bounding boxes", h.YMax);
    }
    if (font_.HasHhea && font_.Hhea) {
        const qlr::TFThhea& h = *font_.Hhea;
        row("advanceWidthMax", h.AdvanceWidthMax);
        row("MinLeftSideBearing", h.MinLeftSideBearing);
        row("MinRightSideBearing", h.MinRightSideBearing);
        row("xMaxExtent", h.XMaxExtent);
    }
    if (font_.HasOS2 && font_.OS2) {
        row("FirstCharIndex", font_.OS2->UsFirstCharIndex);
        row("LastCharIndex", font_.OS2->UsLastCharIndex);
    }
}

void TFontPropertiesForm::FillTables() {
    lvTables_->clear();
    // Glyph operations drop pass-through tables that would point at wrong
    // glyphs; the list read with the font still names them.
    const auto dropped = [this](const std::string& tag) {
        return qlr::FindKeptTable(font_, qlr::StringToTag(tag)) < 0;
    };
    const size_t count = font_.TableTags.size();
    for (size_t i = 0; i < count; ++i) {
        // Returns an empty cell when a parallel list is shorter than TableTags, rather than
        // indexing past its end.
        const auto text = [](const std::vector<std::string>& list, size_t k) {
            return k < list.size() ? QString::fromStdString(list[k]) : QString();
        };
        // The Used column shows "Del" in place of "False" when the font no longer keeps that
        // table. Otherwise it shows the supported text as read. For example, a record reading
        // "False" whose tag FindKeptTable cannot find shows "Del".
        auto* item = new QTreeWidgetItem(
            lvTables_,
            {text(font_.TableTags, i), text(font_.TableDescriptions, i),
             text(font_.TableLengths, i),
             text(font_.TableSupported, i) == QLatin1String("False") && dropped(font_.TableTags[i])
                 ? QStringLiteral("Del")
                 : text(font_.TableSupported, i)});
        // Stores the record index before sorting, so double-clicks can map back to the font's
        // lists.
        item->setData(0, kRecordRole, qulonglong(i));
    }
    // Sorts by tag. Each row still carries its original record index in kRecordRole.
    lvTables_->sortItems(0, Qt::AscendingOrder);
}

void TFontPropertiesForm::TableRowActivated(QTreeWidgetItem* row) {
    if (!row)
        return;
    const size_t record = size_t(row->data(0, kRecordRole).toULongLong());
    // Only rows whose Used cell reads exactly "False" can be removed. Rows showing "Del",
    // supported tables and out-of-range records return without asking.
    if (record >= font_.TableSupported.size() || row->text(3) != QLatin1String("False"))
        return;
    const std::string tag = font_.TableTags[record];
    if (!qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                 "Want to remove table " + tag + "?", qlr::MessageButtons::YesNo))
        return;
    // After removal the record reads "Del". FillTables then shows it as removed, and a second
    // double-click is refused by the "False" check. The rebuild deletes the item passed in as row,
    // so row is not touched after it.
    font_.RemoveTable(tag);
    font_.Modified = true;
    font_.TableSupported[record] = "Del";
    FillTables();
}
