/*
 * A modal picker for one of the given rows. OK starts disabled and follows the list's selection,
 * so Accept through the button needs a selected line. A double-click on a line accepts directly,
 * and Selected returns the first selected row's text, empty if none.
 */
#include "dialogs/add_platform_dialog.h"

#include "dialogs/dialog_help.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TAddPlatformForm::TAddPlatformForm(const std::vector<std::string>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AddPlatformForm"));
    setWindowTitle(QStringLiteral("Add Platform"));
    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    for (const std::string& row : rows)
        listBox1_->addItem(QString::fromStdString(row));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // OK stays off until a line is selected; the handler below turns it back off if the selection
    // is cleared.
    ok_->setEnabled(false);
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(listBox1_, &QListWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(!listBox1_->selectedItems().isEmpty()); });
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox1_);
    layout->addWidget(buttons);
    resize(280, 201);
}

std::string TAddPlatformForm::Selected() const {
    const QList<QListWidgetItem*> selected = listBox1_->selectedItems();
    // Empty when nothing is selected; otherwise the first selected row's text.
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}
