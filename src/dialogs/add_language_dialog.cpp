/*
 * A modal picker showing the given language names in a list. OK, Enter on the default button or a
 * double-click on a line closes it as accepted. Selected then gives the chosen name, or an empty
 * string when no line is selected.
 */
#include "dialogs/add_language_dialog.h"

#include "dialogs/dialog_help.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TAddLocalLanguageDataForm::TAddLocalLanguageDataForm(const std::vector<std::string>& languages,
                                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AddLocalLanguageDataForm"));
    setWindowTitle(QStringLiteral("Add language and locale"));
    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    for (const std::string& name : languages)
        listBox1_->addItem(QString::fromStdString(name));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts at once; the clicked line is then the current and selected item that
    // Selected reads.
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox1_);
    layout->addWidget(buttons);
    resize(280, 201);
}

std::string TAddLocalLanguageDataForm::Selected() const {
    const QListWidgetItem* item = listBox1_->currentItem();
    // A current item alone is not enough; it must also be selected, or the result is empty.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}
