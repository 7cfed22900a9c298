#pragma once

#include <QAbstractTableModel>

class TKerningModel;

// The lines of the kerning dialog for a view: "Left" and "Right" show the
// glyph number ("%5d") with its name beside it, "Value" the value ("%6d").
// Rows are made when the view asks for them, so 20,000 pairs open at once.
class TKerningPairList : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TKerningPairList(const TKerningModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After lines were added or removed.
    void Refill();
    // After the value of one line changed.
    void ValueChanged(int line);

    static QString GlyphCell(int glyph, const QString& name);
    static QString ValueCell(int value);

private:
    const TKerningModel& model_;
};
