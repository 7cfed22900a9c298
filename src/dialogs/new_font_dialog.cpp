/*
 * Builds the "New TrueType Font" chooser. It gathers ".ttf" files from the template folders and
 * shows them as icons next to the two built-in entries. When the dialog is accepted, it turns the
 * selected item into a choice and, for a file, the file's path. ListTemplates drops repeated file
 * names in folder order, the constructor fills and sorts the list, and accept uses the item's
 * stored path to tell a file from a built-in. Choice and TemplateFile are only meaningful after
 * the dialog was accepted.
 */
#include "dialogs/new_font_dialog.h"

#include "dialogs/dialog_help.h"
#include "platform/qt/program_settings.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Each file item stores its full path under this role. Built-in items leave it unset, and that is
// how accept tells the two kinds apart.
const int kPathRole = Qt::UserRole;
}

QStringList TNewTrueTypeFontForm::TemplateFolders() {
    // The shipped folder gets "/templates", but the user folder has "templates" appended with no
    // separator, so UserDataFolder is expected to end with one.
    QStringList folders{ProgramDataFolder() + QStringLiteral("/templates")};
    const std::string& userData = qlr::CurrentSettings().UserDataFolder;
    if (!userData.empty())
        folders << QString::fromStdString(userData) + QStringLiteral("templates");
    return folders;
}

QList<TNewTrueTypeFontForm::TTemplateFile>
TNewTrueTypeFontForm::ListTemplates(const QStringList& folders) {
    QList<TTemplateFile> files;
    // Duplicates are checked by file name only, and the folders are searched in order. A name
    // already taken in the shipped folder therefore hides the same name in the user folder.
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A missing or unreadable folder yields an empty list, so it simply contributes no files.
        // Hidden and system files are included, and each folder's files come sorted by name.
        const QFileInfoList entries = dir.entryInfoList(
            {QStringLiteral("*.ttf")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& info : entries) {
            if (seen.contains(info.fileName()))
                continue;
            seen.insert(info.fileName());
            TTemplateFile file{info.fileName(), info.absoluteFilePath(), {}};
            // completeBaseName keeps everything before the last dot, so "a.b.ttf" looks for
            // "a.b.ico" next to it.
            const QString icon = dir.filePath(info.completeBaseName() + QStringLiteral(".ico"));
            if (QFileInfo(icon).isFile())
                file.iconPath = icon;
            files << file;
        }
    }
    return files;
}

TNewTrueTypeFontForm::TNewTrueTypeFontForm(QWidget* parent, const QStringList& folders)
    : QDialog(parent) {
    setObjectName(QStringLiteral("NewTrueTypeFontForm"));
    setWindowTitle(QStringLiteral("New TrueType Font"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(32, 32));
    list_->setGridSize(QSize(96, 64));
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);

    const QIcon defaultIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // The built-in items carry no kPathRole data, which marks them as built-ins.
    for (const char* builtIn : {"Symbol", "Unicode"})
        new QListWidgetItem(defaultIcon, QString::fromLatin1(builtIn), list_);
    for (const TTemplateFile& file : ListTemplates(folders)) {
        QIcon icon = defaultIcon;
        if (!file.iconPath.isEmpty()) {
            const QIcon own(file.iconPath);
            // An icon file Qt cannot read gives a QIcon with no available sizes, so the default
            // file icon is kept.
            if (!own.availableSizes().isEmpty())
                icon = own;
        }
        auto* item = new QListWidgetItem(icon, file.caption, list_);
        item->setData(kPathRole, file.path);
    }
    // Sorting is by caption, so the built-ins are mixed alphabetically with the templates. Row 0
    // is the first caption, and selecting it lets OK start enabled.
    list_->sortItems();
    list_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    AddHelpButton(buttons, this, QStringLiteral("getting-started.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // setCurrentRow ran before the selection signal was connected, so the initial enabled state of
    // OK is computed here.
    ok_->setEnabled(!list_->selectedItems().isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(441, 268);
}

void TNewTrueTypeFontForm::accept() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Accepting with nothing selected, for example via Enter, returns without closing and leaves
    // the choice unchanged.
    if (selected.isEmpty())
        return;
    const QListWidgetItem* item = selected.first();
    const QString path = item->data(kPathRole).toString();
    if (!path.isEmpty()) {
        choice_ = TChoice::File;
        templateFile_ = path;
    } else if (item->text() == QLatin1String("Symbol")) {
        choice_ = TChoice::Symbol;
    } else {
        choice_ = TChoice::Unicode;
    }
    QDialog::accept();
}

void TNewTrueTypeFontForm::keyPressEvent(QKeyEvent* event) {
    // Escape always rejects the dialog; every other key gets QDialog's own handling.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
