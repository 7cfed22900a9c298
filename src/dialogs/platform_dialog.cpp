/*
 * Gives TPlatformModel a window: a list of the font's platform/encoding pairs, Add, Delete and
 * Change buttons, and OK and Cancel. Each user action goes to the model, and then Refresh redraws
 * the list, the current row and the enabled buttons from the model. Row changes flow back through
 * currentRowChanged, and updating_ keeps Refresh's own list changes from feeding back. Only accept
 * touches the font, through the model's Apply. ShowPlatformDialog runs the dialog modally and
 * returns whether OK changed the font.
 */
#include "dialogs/platform_dialog.h"

#include "dialogs/add_platform_dialog.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TPlatformDlg::TPlatformDlg(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font), model_(font) {
    setObjectName(QStringLiteral("PlatformDlg"));
    setWindowTitle(QStringLiteral("Platform Dialog"));
    auto* group = new QGroupBox(QStringLiteral(" Platforms "), this);
    listBox1_ = new QListWidget(group);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    // The filter turns the Delete and Insert keys on the list into delete and add.
    listBox1_->installEventFilter(this);
    bitBtn1_ = new QPushButton(QStringLiteral("Add..."), group);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn2_ = new QPushButton(QStringLiteral("Delete"), group);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    btnChange_ = new QPushButton(QStringLiteral("Change"), group);
    btnChange_->setObjectName(QStringLiteral("btnChange"));
    btnChange_->setToolTip(QStringLiteral(
        "Convert between Unicode and Symbol; Although you might lose some Unicode mappings!"));
    auto* side = new QVBoxLayout;
    side->addWidget(bitBtn1_);
    side->addWidget(bitBtn2_);
    side->addWidget(btnChange_);
    side->addStretch(1);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(listBox1_, 1);
    groupLayout->addLayout(side);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPlatformDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPlatformDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    // The reason is shown under the list, and Refresh disables the buttons through CanAdd,
    // CanDelete and CanChange.
    if (!model_.ReadOnlyReason().empty()) {
        auto* reason = new QLabel(QString::fromStdString(model_.ReadOnlyReason()), this);
        reason->setObjectName(QStringLiteral("ReadOnlyReason"));
        reason->setWordWrap(true);
        layout->addWidget(reason);
    }
    layout->addWidget(buttons);
    resize(314, 226);

    connect(listBox1_, &QListWidget::currentRowChanged, this, [this](int row) {
        // clear, addItems and setCurrentRow inside Refresh emit currentRowChanged; without this
        // guard, Refresh would run again from inside itself.
        if (updating_)
            return;
        model_.Select(row);
        Refresh();
    });
    connect(bitBtn1_, &QPushButton::clicked, this, &TPlatformDlg::AddClicked);
    // The button always asks its question, while the Delete key passes false.
    connect(bitBtn2_, &QPushButton::clicked, this, [this] { DeleteClicked(true); });
    connect(btnChange_, &QPushButton::clicked, this, &TPlatformDlg::ChangeClicked);
    Refresh();
    listBox1_->setFocus();
}

TPlatformDlg::~TPlatformDlg() {
    // Runs before the base destructor deletes the child widgets, while this object is still a
    // TPlatformDlg.
    DisconnectDescendants(this);
    listBox1_->removeEventFilter(this);
}

void TPlatformDlg::Refresh() {
    updating_ = true;
    QStringList lines;
    for (const std::string& line : model_.Lines())
        lines << QString::fromStdString(line);
    QStringList shown;
    for (int i = 0; i < listBox1_->count(); ++i)
        shown << listBox1_->item(i)->text();
    // When only the selection or the enabled buttons changed, the items are kept as they are
    // rather than rebuilt.
    if (shown != lines) {
        listBox1_->clear();
        listBox1_->addItems(lines);
    }
    // -1 leaves no current row when the model has no pairs.
    listBox1_->setCurrentRow(model_.Selected());
    bitBtn1_->setEnabled(model_.CanAdd());
    bitBtn2_->setEnabled(model_.CanDelete());
    btnChange_->setEnabled(model_.CanChange());
    updating_ = false;
}

void TPlatformDlg::AddClicked() {
    if (!model_.CanAdd())
        return;
    TAddPlatformForm form(model_.AddCandidates(), this);
    // Cancel or an empty choice adds nothing, and Add can still refuse with a message. Refresh
    // runs either way.
    if (form.exec() == QDialog::Accepted && !form.Selected().empty())
        model_.Add(form.Selected());
    Refresh();
}

void TPlatformDlg::DeleteClicked(bool askFirst) {
    model_.Delete(askFirst);
    Refresh();
}

void TPlatformDlg::ChangeClicked() {
    model_.Change();
    Refresh();
}

bool TPlatformDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listBox1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt are checked, so Shift+Delete, for example, is left to the list.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            DeleteClicked(false);
            // Returning true keeps the key from reaching the list.
            return true;
        }
        if (held == Qt::NoModifier && key->key() == Qt::Key_Insert) {
            AddClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPlatformDlg::accept() {
    // Apply sets fontChanged_ to false when nothing differs, and the dialog closes either way.
    model_.Apply(font_, &fontChanged_);
    QDialog::accept();
}

bool ShowPlatformDialog(QWidget* parent, qlr::TFTfont& font) {
    TPlatformDlg dialog(font, parent);
    dialog.exec();
    // The exec result is not needed: only accept sets fontChanged_, so Cancel returns false.
    return dialog.FontChanged();
}
