/*
 * Presents the kerning model's lines as a table of three columns and builds every cell from the
 * model when a view asks for it, with no rows kept. Because adding or deleting shifts the lines,
 * callers must call Refill after such edits and ValueChanged after a value edit, so that views
 * read the cells again.
 */
#include "dialogs/kerning_pair_list.h"

#include "dialogs/kerning_model.h"

TKerningPairList::TKerningPairList(const TKerningModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model) {}

int TKerningPairList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : model_.LineCount();
}

int TKerningPairList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QString TKerningPairList::GlyphCell(int glyph, const QString& name) {
    // The number is padded to a width of five, so glyph 42 named "A" shows as "   42  A" and an
    // unnamed glyph as the number alone.
    const QString number = QString::asprintf("%5d", glyph);
    return name.isEmpty() ? number : number + QStringLiteral("  ") + name;
}

QString TKerningPairList::ValueCell(int value) {
    return QString::asprintf("%6d", value);
}

QVariant TKerningPairList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const qlr::TqlrKerningPair pair = model_.Pair(index.row());
    switch (index.column()) {
    case 0:
        return GlyphCell(pair.Left, QString::fromStdString(model_.GlyphName(pair.Left)));
    case 1:
        return GlyphCell(pair.Right, QString::fromStdString(model_.GlyphName(pair.Right)));
    case 2:
        return ValueCell(pair.Value);
    default:
        return {};
    }
}

QVariant TKerningPairList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const kTitles[3] = {"Left", "Right", "Value"};
    return section >= 0 && section < 3 ? QString::fromLatin1(kTitles[section]) : QVariant();
}

// A full reset, because an added or removed pair shifts every later line.
void TKerningPairList::Refill() {
    beginResetModel();
    endResetModel();
}

// Only the value cell of that line changes, so views refresh just that cell.
void TKerningPairList::ValueChanged(int line) {
    emit dataChanged(index(line, 2), index(line, 2));
}
