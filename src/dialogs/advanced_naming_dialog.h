#pragma once

#include "dialogs/naming_model.h"

#include <QDialog>
#include <memory>
#include <vector>

class TNameFieldRow;

// "Advanced Naming": names 8 to 12 (vendor, designer, description and the
// two links) of the naming dialog's selected platform, encoding and language.
// OK writes them to the naming dialog's working table when every one fits.
class TAdvancedNamingForm : public QDialog {
    Q_OBJECT
public:
    TAdvancedNamingForm(TNamingModel& model, QWidget* parent = nullptr);
    ~TAdvancedNamingForm() override;

    TAdvancedFields& Fields() { return fields_; }
    const TNameFieldRow& Row(int row) const { return *rows_[size_t(row)]; }
    void accept() override;

private:
    void Refresh();

    TNamingModel& model_;
    TAdvancedFields fields_;
    std::vector<std::unique_ptr<TNameFieldRow>> rows_;
};
