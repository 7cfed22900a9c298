/*
 * Builds the "Installed Fonts" dialog. Each line shows a font's full name and keeps its file in
 * Qt::UserRole and in its tooltip. Selecting a line copies that file to chosen_ and to the label.
 * OK or a double-click accepts the dialog, and Cancel rejects it. The one-argument constructor
 * asks font_config for the system's list.
 */
#include "install/installed_fonts_form.h"

#include "install/installed_fonts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFInstFo::TFInstFo(QWidget* parent) : TFInstFo(parent, font_config::InstalledFonts()) {}

TFInstFo::TFInstFo(QWidget* parent, const std::vector<font_config::TInstalledFont>& installed)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TFInstFo"));
    setWindowTitle(QStringLiteral("Installed Fonts"));
    ListBox1_ = new QListWidget(this);
    ListBox1_->setObjectName(QStringLiteral("ListBox1"));
    auto* caption = new QLabel(QStringLiteral("Filename:"), this);
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // "Help" is there as it always was; there is no page for this list.
    buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    auto* file = new QHBoxLayout;
    file->addWidget(caption);
    // The stretch factor lets the file name take the row's remaining width.
    file->addWidget(Label1_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1_, 1);
    layout->addLayout(file);
    layout->addWidget(buttons);
    resize(403, 232);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A line is chosen by selecting it (click or keys); the list's focus alone
    // makes a line current without choosing it.
    connect(ListBox1_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = ListBox1_->selectedItems();
        // An emptied selection clears the chosen file, so ChosenFile never names a line that is no
        // longer selected.
        chosen_ = selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
        Label1_->setText(chosen_);
    });
    // The press before the double-click has already selected the line, so chosen_ holds its file
    // when the dialog accepts.
    connect(ListBox1_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    Fill(installed);
    ListBox1_->setFocus();
}

void TFInstFo::Fill(const std::vector<font_config::TInstalledFont>& installed) {
    for (const font_config::TInstalledFont& font : TrueTypeFontsToOffer(installed)) {
        auto* item = new QListWidgetItem(QString::fromStdString(font.fullName), ListBox1_);
        item->setData(Qt::UserRole, QString::fromStdString(font.file));
        item->setToolTip(QString::fromStdString(font.file));
    }
    // Nothing is chosen until a line is clicked.
    ListBox1_->clearSelection();
    // Cleared directly as well, because clearSelection sends no change signal when nothing was
    // selected.
    chosen_.clear();
    Label1_->clear();
}
