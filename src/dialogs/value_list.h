#pragma once

#include <QString>
#include <vector>

class QComboBox;
class QSpinBox;
class QWidget;

// One item of a list that stands for a value of a table field.
struct TValueItem {
    QString Text;
    int Value = 0;
};
using TValueList = std::vector<TValueItem>;

// The list with one more item, the value as a number, when no item stands
// for it: a value the list does not know is shown as it is and written back
// unchanged unless the user picks another item.
TValueList WithValue(TValueList items, int value);
// The index of the item that stands for the value; -1 when none does.
int IndexOfValue(const TValueList& items, int value);

// Fills a combo box with WithValue(items, value) and selects the value.
void FillValueCombo(QComboBox* combo, const TValueList& items, int value);
// The value of the selected item; fallback when none is selected.
int SelectedValue(const QComboBox* combo, int fallback);

// A whole-number field that reads and shows numbers the same way in every
// locale (no group separators, '-' as the minus sign).
QSpinBox* NewNumberField(QWidget* parent, const QString& objectName, int minimum, int maximum);
