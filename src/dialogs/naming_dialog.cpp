/*
 * Builds the naming dialog's widgets and passes each user action to the TNamingModel, which owns
 * the working name table and the rows' state. After each action, Refresh rewrites the lists, rows,
 * buttons and read-only note from the model, so the widgets keep no state of their own. updating_
 * mutes the signals that Refresh itself raises, writing_ stops a write from starting inside
 * another, and closing_ stops writes once OK or Cancel closes the dialog.
 */
#include "dialogs/naming_dialog.h"

#include "controls/extended_edit.h"
#include "dialogs/add_language_dialog.h"
#include "dialogs/advanced_naming_dialog.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"
#include "dialogs/name_field_row.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

// The model is set here so that the list's selection model exists when the constructor connects to
// it.
QListView* MakeList(QWidget* parent, const QString& name, QStringListModel* lines) {
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(lines);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    return list;
}

// Replacing the string list resets the view's selection, so the text is set only when it differs.
// A current of -1 gives an invalid index, which clears the current row.
void ShowLines(QListView* list, QStringListModel* lines, const QStringList& text, int current) {
    if (lines->stringList() != text)
        lines->setStringList(text);
    const QModelIndex index = lines->index(current);
    if (list->currentIndex() != index || !list->selectionModel()->isSelected(index))
        list->setCurrentIndex(index);
}

} // namespace

TNamingDlg::TNamingDlg(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font), model_(font) {
    setObjectName(QStringLiteral("NamingDlg"));
    setWindowTitle(QStringLiteral("Naming Dialog"));

    platformsGroup_ = new QGroupBox(QStringLiteral(" Platforms "), this);
    pairLines_ = new QStringListModel(this);
    listBox1_ = MakeList(platformsGroup_, QStringLiteral("ListBox1"), pairLines_);
    auto* platformsLayout = new QVBoxLayout(platformsGroup_);
    platformsLayout->addWidget(listBox1_);

    languageGroup_ = new QGroupBox(QStringLiteral(" Language "), this);
    languageLines_ = new QStringListModel(this);
    listBox2_ = MakeList(languageGroup_, QStringLiteral("ListBox2"), languageLines_);
    btnAdd_ = new QPushButton(QStringLiteral("Add..."), languageGroup_);
    btnAdd_->setObjectName(QStringLiteral("btnAdd"));
    btnDelete_ = new QPushButton(QStringLiteral("Delete"), languageGroup_);
    btnDelete_->setObjectName(QStringLiteral("btnDelete"));
    auto* languageButtons = new QHBoxLayout;
    languageButtons->addWidget(btnAdd_);
    languageButtons->addWidget(btnDelete_);
    auto* languageLayout = new QVBoxLayout(languageGroup_);
    languageLayout->addWidget(listBox2_);
    languageLayout->addLayout(languageButtons);

    namingGroup_ = new QGroupBox(QStringLiteral(" Naming "), this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const TNamingFields& fields = model_.Fields();
    for (int row = 0; row < kNamingRows; ++row) {
        rows_.push_back(std::make_unique<TNameFieldRow>(
            namingGroup_, grid, row, fields[size_t(row)], QStringLiteral("CheckBox%1").arg(row + 1),
            QStringLiteral("twkExtendedEdit%1").arg(row + 1)));
        TNameFieldRow& r = *rows_.back();
        // A click writes at once through the model, and Refresh then shows the reloaded rows;
        // clicks raised by Refresh's own Show are ignored.
        r.OnChecked(this, [this, row](bool on) {
            if (updating_)
                return;
            model_.SetChecked(row, on);
            Refresh();
        });
        // Typing only records the text: nothing is checked or written until the edit is left, and
        // no Refresh runs, so the edit is not rewritten while the user types.
        r.OnEdited(this, [this, row](const std::string& text) {
            if (!updating_)
                model_.SetText(row, text);
        });
        r.OnLeft(this, [this] { WriteBack(); });
    }
    button1_ = new QPushButton(QStringLiteral("Copy"), namingGroup_);
    button1_->setObjectName(QStringLiteral("Button1"));
    btnPaste_ = new QPushButton(QStringLiteral("Paste"), namingGroup_);
    btnPaste_->setObjectName(QStringLiteral("btnPaste"));
    btnAdvanced_ = new QPushButton(QStringLiteral("Advanced..."), namingGroup_);
    btnAdvanced_->setObjectName(QStringLiteral("btnAdvanced"));
    readOnly_ = new QLabel(namingGroup_);
    readOnly_->setObjectName(QStringLiteral("lblReadOnly"));
    readOnly_->setWordWrap(true);
    auto* namingButtons = new QHBoxLayout;
    namingButtons->addWidget(button1_);
    namingButtons->addWidget(btnPaste_);
    namingButtons->addStretch(1);
    namingButtons->addWidget(btnAdvanced_);
    auto* namingLayout = new QVBoxLayout(namingGroup_);
    namingLayout->addLayout(grid);
    namingLayout->addWidget(readOnly_);
    namingLayout->addStretch(1);
    namingLayout->addLayout(namingButtons);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_ = buttons;
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TNamingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TNamingDlg::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(platformsGroup_, 1);
    left->addWidget(languageGroup_, 2);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(namingGroup_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(538, 458);

    connect(listBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { PairChosen(index.row()); });
    connect(listBox2_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { LanguageChosen(index.row()); });
    connect(btnAdd_, &QPushButton::clicked, this, &TNamingDlg::AddClicked);
    connect(btnDelete_, &QPushButton::clicked, this, &TNamingDlg::DeleteClicked);
    connect(btnAdvanced_, &QPushButton::clicked, this, &TNamingDlg::AdvancedClicked);
    // Pending edits are written before copying, so after a successful write the copy holds the
    // rows as reloaded from the table.
    connect(button1_, &QPushButton::clicked, this, [this] {
        WriteBack();
        model_.Copy();
        Refresh();
    });
    connect(btnPaste_, &QPushButton::clicked, this, [this] {
        model_.Paste();
        Refresh();
    });

    // Focus goes to the platforms list only when the table has a pair to show.
    Refresh();
    if (model_.HasPairs())
        listBox1_->setFocus();
}

TNamingDlg::~TNamingDlg() {
    DisconnectDescendants(this);
}

void TNamingDlg::Refresh() {
    // Setting lists, rows and selections below emits signals whose handlers would call back into
    // the model; updating_ makes them return at once.
    updating_ = true;
    const bool any = model_.HasPairs();
    platformsGroup_->setEnabled(any);
    languageGroup_->setEnabled(any);
    namingGroup_->setEnabled(any);
    ShowLines(listBox1_, pairLines_, ToQt(model_.PairLines()), model_.SelectedPair());
    ShowLines(listBox2_, languageLines_, ToQt(model_.LanguageLines()), model_.SelectedLanguage());
    const bool editable = model_.Editable();
    for (int row = 0; row < kNamingRows; ++row)
        rows_[size_t(row)]->Show(model_.Field(row), editable);
    btnAdd_->setEnabled(model_.CanAdd());
    btnDelete_->setEnabled(model_.CanDelete());
    button1_->setEnabled(model_.CanCopy());
    btnPaste_->setEnabled(model_.CanPaste());
    btnAdvanced_->setEnabled(model_.CanAdvanced());
    const QString reason = QString::fromStdString(model_.ReadOnlyReason());
    readOnly_->setText(reason);
    readOnly_->setVisible(!reason.isEmpty());
    updating_ = false;
}

// When the model refuses the switch because pending rows do not fit, Refresh moves the selection
// back to the pair that is still current.
void TNamingDlg::PairChosen(int row) {
    if (updating_)
        return;
    model_.SelectPair(row);
    Refresh();
}

void TNamingDlg::LanguageChosen(int row) {
    if (updating_)
        return;
    model_.SelectLanguage(row);
    Refresh();
}

void TNamingDlg::WriteBack() {
    // A message box takes the focus from the edit; that must not write again.
    // Leaving for OK or Cancel writes nothing either: OK writes back itself
    // (one message for a name that does not fit), Cancel drops the edits.
    if (updating_ || writing_ || closing_ || buttons_->isAncestorOf(QApplication::focusWidget()))
        return;
    // A refused row has already shown its warning and stays touched with its text, so the next
    // leave or switch tries again.
    writing_ = true;
    model_.WriteBack();
    Refresh();
    writing_ = false;
}

// The rows are written before the form opens; when that fails, or adding is not possible, no form
// appears. A form closed without a choice adds nothing.
void TNamingDlg::AddClicked() {
    if (!model_.CanAdd() || !model_.WriteBack()) {
        Refresh();
        return;
    }
    TAddLocalLanguageDataForm form(model_.LanguagesToAdd(), this);
    if (form.exec() == QDialog::Accepted && !form.Selected().empty())
        model_.AddLanguage(form.Selected());
    Refresh();
}

// The model removes the language without writing the rows first, so unwritten edits of that
// language are dropped with it.
void TNamingDlg::DeleteClicked() {
    model_.DeleteLanguage();
    Refresh();
}

// The rows are written first so that the form reads a table that holds them; the form works on the
// model directly.
void TNamingDlg::AdvancedClicked() {
    if (!model_.CanAdvanced() || !model_.WriteBack()) {
        Refresh();
        return;
    }
    TAdvancedNamingForm form(model_, this);
    form.exec();
    Refresh();
}

// writing_ keeps a focus change caused by Apply's warning from starting a second write. When Apply
// refuses, the dialog stays open on the text that did not fit; only success sets closing_ and
// closes.
void TNamingDlg::accept() {
    writing_ = true;
    const bool ok = model_.Apply(font_, &fontChanged_);
    writing_ = false;
    Refresh();
    if (ok) {
        closing_ = true;
        QDialog::accept();
    }
}

// closing_ makes any later focus leave write nothing, so the working copy is dropped and the font
// keeps its table.
void TNamingDlg::reject() {
    closing_ = true;
    QDialog::reject();
}

// False after Cancel, and after OK when nothing differed or the commit did not succeed.
bool ShowNamingDialog(QWidget* parent, qlr::TFTfont& font) {
    TNamingDlg dialog(font, parent);
    dialog.exec();
    return dialog.FontChanged();
}
