#pragma once

#include "dialogs/name_fields.h"

#include <QString>
#include <functional>
#include <string>

class QCheckBox;
class QObject;
class QGridLayout;
class QWidget;
class TtwkExtendedEdit;

// The check box over its edit that shows one TNameField.
class TNameFieldRow {
public:
    // Adds the box and the edit to rows 2 x row and 2 x row + 1 of the grid.
    TNameFieldRow(QWidget* parent, QGridLayout* grid, int row, const TNameField& field,
                  const QString& boxName, const QString& editName);

    QCheckBox* Box() const { return box_; }
    TtwkExtendedEdit* Edit() const { return edit_; }

    // Shows the field; editable is false for names kept as read.
    void Show(const TNameField& field, bool editable);

    // User actions: a click on the box, typing, leaving the edit. The
    // handlers run in the context of `owner` (the dialog).
    void OnChecked(QObject* owner, std::function<void(bool)> handler);
    void OnEdited(QObject* owner, std::function<void(const std::string&)> handler);
    void OnLeft(QObject* owner, std::function<void()> handler);

private:
    QCheckBox* box_ = nullptr;
    TtwkExtendedEdit* edit_ = nullptr;
};
