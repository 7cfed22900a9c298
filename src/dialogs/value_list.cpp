/*
 * Helpers for combo boxes that show table field values. Each item keeps its value as item data so
 * a selection maps back to a number. A factory makes plain numeric spin boxes.
 */
#include "dialogs/value_list.h"

#include <QComboBox>
#include <QLocale>
#include <QSpinBox>

TValueList WithValue(TValueList items, int value) {
    if (IndexOfValue(items, value) < 0)
        items.push_back({QString::number(value), value});
    return items;
}

int IndexOfValue(const TValueList& items, int value) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Value == value)
            return int(i);
    return -1;
}

void FillValueCombo(QComboBox* combo, const TValueList& items, int value) {
    const TValueList shown = WithValue(items, value);
    combo->clear();
    for (const TValueItem& item : shown)
        combo->addItem(item.Text, item.Value);
    // The index is always found because shown contains value.
    combo->setCurrentIndex(IndexOfValue(shown, value));
}

int SelectedValue(const QComboBox* combo, int fallback) {
    const int index = combo->currentIndex();
    return index < 0 ? fallback : combo->itemData(index).toInt();
}

QSpinBox* NewNumberField(QWidget* parent, const QString& objectName, int minimum, int maximum) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(objectName);
    field->setLocale(QLocale::c());
    field->setRange(minimum, maximum);
    // A number typed beyond the range moves to its end; other text keeps the value.
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Without keyboard tracking, valueChanged fires only when the typed text is committed, not on
    // every key.
    field->setKeyboardTracking(false);
    return field;
}
