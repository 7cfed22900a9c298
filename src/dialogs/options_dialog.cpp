/*
 * Builds the Preferences dialog over a copy of the current settings held in values_. The page
 * builders start every control from that copy, and the constructor also installs replaceable
 * choosers and the OK/Cancel/Help buttons. A single pair of number edits serves both undo limit
 * pairs: the combo box picks which pair is shown, while ShowUndoPair and KeepUndoPair move the
 * numbers between the edits and values_. Values collects all controls into a new TOptionsValues,
 * and accept stores it through options_model::StoreOptions before closing. Nothing is written
 * before accept, so Cancel leaves the settings untouched.
 */
#include "dialogs/options_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/options_number_edit.h"
#include "platform/qt/ttf_association.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The three delete-policy items, in order. A combo box index from 0 to 2 is the policy number that
// gets stored.
const char* const kPolicyItems[] = {"Always", "Confirm first", "Not Allowed"};

QString FromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// A row of a form: the label, then the control.
QLabel* Label(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

TQLROptionsForm::TQLROptionsForm(QWidget* parent)
    : QDialog(parent), values_(options_model::FromSettings(qlr::CurrentSettings())) {
    setObjectName(QStringLiteral("QLROptionsForm"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Each chooser captures this dialog as its parent. Tests may replace the choosers through
    // Choosers(), and an empty chooser makes its button do nothing.
    choosers_.folder = [this](const QString& current) {
        return QFileDialog::getExistingDirectory(
            this, QStringLiteral("Choose The Windows Font Folder"), current);
    };
    choosers_.file = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Samples Font"), current,
                                            QStringLiteral("TrueType fonts (*.ttf *.smp);;"
                                                           "All files (*)"));
    };
    // The association action ignores the dialog and works on the running settings and store.
    // StoreOptions decides whether to call it at all.
    choosers_.association = [](bool associate) {
        SetTtfAssociation(associate, qlr::CurrentSettingsStore(), qlr::CurrentSettings(),
                          QCoreApplication::applicationFilePath());
    };

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(BuildGeneralPage(), QStringLiteral("General"));
    pages_->addTab(BuildViewPage(), QStringLiteral("View"));
    pages_->addTab(BuildEditPage(), QStringLiteral("Edit"));
    pages_->addTab(BuildSavePage(), QStringLiteral("Save"));
    pages_->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    // Making OK the default button lets Enter accept the dialog from any control on any page.
    okButton_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    // With a fixed-size constraint, the dialog takes its layout's size hint and cannot be resized
    // by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TQLROptionsForm::BuildGeneralPage() {
    auto* page = new QWidget;
    auto* windows = new QGroupBox(QStringLiteral(" Windows "), page);
    fontsFolder_ = new QLineEdit(FromStd(values_.fontsFolder), windows);
    fontsFolder_->setObjectName(QStringLiteral("edWindowsFontsFolder"));
    auto* browse = new QPushButton(QStringLiteral("..."), windows);
    browse->setObjectName(QStringLiteral("btnWindowsFontsFolder"));
    // The browse button is as wide as its "..." text plus 16 pixels.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(browse, &QPushButton::clicked, this, &TQLROptionsForm::ChooseFolder);
    auto* folderRow = new QHBoxLayout(windows);
    folderRow->addWidget(Label("Font folder", windows));
    folderRow->addWidget(fontsFolder_, 1);
    folderRow->addWidget(browse);

    auto* group = new QGroupBox(QStringLiteral(" Font association "), page);
    group->setObjectName(QStringLiteral("rgAssociateQLRFiles"));
    association_ = new QButtonGroup(group);
    // Item 0 means associate; item 1 means either do not associate or restore the previous
    // program. Button ids equal these indices.
    associationItems_[0] =
        new QRadioButton(QString::fromLatin1(options_model::kAssociateText), group);
    associationItems_[1] = new QRadioButton(
        FromStd(options_model::SecondAssociationItemText(qlr::CurrentSettings())), group);
    auto* groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < 2; ++i) {
        associationItems_[i]->setObjectName(QStringLiteral("rgAssociateQLRFilesItem%1").arg(i));
        association_->addButton(associationItems_[i], i);
        groupLayout->addWidget(associationItems_[i]);
    }
    // Only item 0's state is read back by Values, so checking item 1 here means "not associated".
    associationItems_[values_.associate ? 0 : 1]->setChecked(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(windows);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

// The edit is created without a parent; the form layout adopts it. The inner line edit is named
// with a "Text" suffix, and numberEdits_ lets NumberEdit and Values find the edit by name and
// commit it.
TNumberEdit* TQLROptionsForm::AddNumberEdit(const char* name, int minimum, int maximum, int value) {
    auto* edit = new TNumberEdit(minimum, maximum);
    edit->setObjectName(QString::fromLatin1(name));
    edit->Edit()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
    edit->SetValue(value);
    numberEdits_ << edit;
    return edit;
}

QWidget* TQLROptionsForm::BuildViewPage() {
    auto* page = new QWidget;
    auto* overview = new QGroupBox(QStringLiteral(" Font overview "), page);
    auto* overviewForm = new QFormLayout(overview);
    // Width and height are limited to the cell-size range, and the glyph size to its own range.
    // The samples strip below uses the same ranges.
    overviewForm->addRow(
        Label("Glyph width", overview),
        AddNumberEdit("edSingleWidth", qlr::MinCellSize, qlr::MaxCellSize, values_.singleWidth));
    overviewForm->addRow(
        Label("Glyph height", overview),
        AddNumberEdit("edSingleHeight", qlr::MinCellSize, qlr::MaxCellSize, values_.singleHeight));
    overviewForm->addRow(
        Label("Glyph size", overview),
        AddNumberEdit("edSingleSize", qlr::MinGlyphSize, qlr::MaxGlyphSize, values_.glyphSize));
    useColor_ = new QCheckBox(QStringLiteral("Show glyph caption with typecolor "), overview);
    useColor_->setObjectName(QStringLiteral("cbUseGlyphNameColor"));
    useColor_->setChecked(values_.useColor);
    overviewForm->addRow(useColor_);

    auto* samples = new QGroupBox(QStringLiteral(" Samples Toolbar "), page);
    auto* samplesForm = new QFormLayout(samples);
    samplesForm->addRow(Label("Glyph width", samples),
                        AddNumberEdit("edSamplesSingleWidth", qlr::MinCellSize, qlr::MaxCellSize,
                                      values_.samplesSingleWidth));
    samplesForm->addRow(Label("Glyph height", samples),
                        AddNumberEdit("edSamplesSingleHeight", qlr::MinCellSize, qlr::MaxCellSize,
                                      values_.samplesSingleHeight));
    samplesForm->addRow(Label("Glyph size", samples),
                        AddNumberEdit("edSamplesSingleSize", qlr::MinGlyphSize, qlr::MaxGlyphSize,
                                      values_.samplesGlyphSize));
    samplesFile_ = new QLineEdit(FromStd(values_.samplesFilename), samples);
    samplesFile_->setObjectName(QStringLiteral("edSamplesFontFileName"));
    auto* browse = new QPushButton(QStringLiteral("..."), samples);
    browse->setObjectName(QStringLiteral("btnSamplesFontFileName"));
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(browse, &QPushButton::clicked, this, &TQLROptionsForm::ChooseSamplesFile);
    // The row layout has no parent of its own; addRow takes ownership of it.
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(samplesFile_, 1);
    fileRow->addWidget(browse);
    samplesForm->addRow(Label("Filename", samples), fileRow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(overview);
    layout->addWidget(samples);
    layout->addStretch(1);
    return page;
}

QWidget* TQLROptionsForm::BuildEditPage() {
    auto* page = new QWidget;
    auto* remove = new QGroupBox(QStringLiteral(" Delete "), page);
    auto* removeForm = new QFormLayout(remove);
    // These two arrays are parallel to values_.deletePolicies and keep its order: empty, empty
    // dependent, simple, simple dependent, composite, composite dependent.
    const char* const names[6] = {"cbEmptyGlyph",     "cbEmptyGlyphDep",  "cbSimpleGlyph",
                                  "cbSimpleGlyphDep", "cbCompositeGlyph", "cbCompositeGlyphDep"};
    const char* const captions[6] = {"Empty glyph",     "Empty glyph [dep] ",
                                     "Simple glyph",    "Simple glyph [dep] ",
                                     "Composite glyph", "Composite glyph [dep] "};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QComboBox(remove);
        box->setObjectName(QString::fromLatin1(names[i]));
        for (const char* item : kPolicyItems)
            box->addItem(QString::fromLatin1(item));
        // A stored policy outside 0..2 shows as the nearest item and is saved back clamped. For
        // example, a stored 5 shows "Not Allowed" and is written as 2.
        box->setCurrentIndex(std::clamp(values_.deletePolicies[size_t(i)], 0, 2));
        deletePolicies_[i] = box;
        removeForm->addRow(Label(captions[i], remove), box);
    }

    auto* undo = new QGroupBox(QStringLiteral(" Undo limit "), page);
    auto* undoForm = new QFormLayout(undo);
    undoPair_ = new QComboBox(undo);
    undoPair_->setObjectName(QStringLiteral("cbUndoLimit"));
    undoPair_->addItem(QStringLiteral("Font glyph overview"));
    undoPair_->addItem(QStringLiteral("Glyph editing"));
    // The box index is used directly as the index into values_.undo, so the order of its items
    // must match that array.
    undoForm->addRow(undoPair_);
    // The edits start at 0 and are loaded by ShowUndoPair(0) below. The maximum length limits
    // typing to five characters.
    maxCount_ = AddNumberEdit("edMaxCount", 0, options_model::kMaxUndoCount, 0);
    maxCount_->Edit()->setMaxLength(5);
    maxSize_ = AddNumberEdit("edMaxSize", 0, options_model::kMaxUndoSizeKb, 0);
    maxSize_->Edit()->setMaxLength(5);
    undoForm->addRow(Label("Max. count", undo), maxCount_);
    undoForm->addRow(Label("Max. size [KB]", undo), maxSize_);
    // Leaving an edit or stepping it copies both edits into the pair shown now, so values_ keeps
    // what was last entered for each pair.
    for (TNumberEdit* e : {maxCount_, maxSize_}) {
        connect(e, &TNumberEdit::Left, this, &TQLROptionsForm::KeepUndoPair);
        connect(e, &TNumberEdit::Stepped, this, &TQLROptionsForm::KeepUndoPair);
    }
    ShowUndoPair(0);
    connect(undoPair_, &QComboBox::currentIndexChanged, this, [this](int pair) {
        // What the box holds belongs to the pair shown until now.
        maxCount_->Commit();
        maxSize_->Commit();
        ShowUndoPair(pair);
    });

    auto* overview = new QGroupBox(QStringLiteral(" Glyph overview "), page);
    redrawWhileMoving_ = new QCheckBox(QStringLiteral("Redraw glyph while moving"), overview);
    redrawWhileMoving_->setObjectName(QStringLiteral("cbShowGlyphWhileMoving"));
    redrawWhileMoving_->setChecked(values_.redrawWhileMoving);
    (new QVBoxLayout(overview))->addWidget(redrawWhileMoving_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(remove);
    layout->addWidget(undo);
    layout->addWidget(overview);
    layout->addStretch(1);
    return page;
}

QWidget* TQLROptionsForm::BuildSavePage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral(" Backup options "), page);
    createBackup_ = new QCheckBox(QStringLiteral("Always create backup copy (~tf)"), group);
    createBackup_->setObjectName(QStringLiteral("cbAlwaysCreateBackupCopy"));
    createBackup_->setChecked(values_.createBackup);
    backupOriginal_ = new QCheckBox(QStringLiteral("Autobackup original file (~bk)"), group);
    backupOriginal_->setObjectName(QStringLiteral("cbAutoBackupOriginal"));
    backupOriginal_->setChecked(values_.backupOriginal);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(createBackup_);
    groupLayout->addWidget(backupOriginal_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

void TQLROptionsForm::ShowUndoPair(int pair) {
    // The clamp maps any index outside 0..1, such as -1 from an emptied combo box, to a valid
    // pair.
    shownUndoPair_ = std::clamp(pair, 0, 1);
    const options_model::TUndoLimits& limits = values_.undo[size_t(shownUndoPair_)];
    maxCount_->SetValue(limits.maxCount);
    maxSize_->SetValue(limits.maxSizeKb);
}

void TQLROptionsForm::KeepUndoPair() {
    // This writes into the pair named by shownUndoPair_, so it must run before shownUndoPair_
    // changes.
    options_model::TUndoLimits& limits = values_.undo[size_t(shownUndoPair_)];
    limits.maxCount = maxCount_->Value();
    limits.maxSizeKb = maxSize_->Value();
}

void TQLROptionsForm::ChooseFolder() {
    if (!choosers_.folder)
        return;
    // The folder chooser starts from the text currently in the edit; an empty result means
    // cancelled and keeps the old text.
    QString folder = choosers_.folder(fontsFolder_->text());
    if (folder.isEmpty())
        return;
    // A trailing slash is added when missing, so "/x/fonts" is stored as "/x/fonts/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    fontsFolder_->setText(folder);
}

void TQLROptionsForm::ChooseSamplesFile() {
    if (!choosers_.file)
        return;
    const QString file = choosers_.file(samplesFile_->text());
    // As with the folder, an empty result from the chooser leaves the current file name unchanged.
    if (!file.isEmpty())
        samplesFile_->setText(file);
}

// This is a linear search by object name and returns nullptr when no registered edit has that
// name.
TNumberEdit* TQLROptionsForm::NumberEdit(const QString& name) const {
    for (TNumberEdit* e : numberEdits_)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

options_model::TOptionsValues TQLROptionsForm::Values() {
    // Committing each edit turns typed text into its value. KeepUndoPair then saves the undo pair
    // on show; the other pair is already in values_.
    for (TNumberEdit* e : numberEdits_)
        e->Commit();
    KeepUndoPair();
    // The copy starts from values_ so the undo pairs come along; every other field is overwritten
    // from the controls below.
    options_model::TOptionsValues v = values_;
    v.fontsFolder = fontsFolder_->text().toStdString();
    v.associate = associationItems_[0]->isChecked();
    const auto number = [this](const char* name) {
        return NumberEdit(QLatin1String(name))->Value();
    };
    v.singleWidth = number("edSingleWidth");
    v.singleHeight = number("edSingleHeight");
    v.glyphSize = number("edSingleSize");
    v.useColor = useColor_->isChecked();
    v.samplesSingleWidth = number("edSamplesSingleWidth");
    v.samplesSingleHeight = number("edSamplesSingleHeight");
    v.samplesGlyphSize = number("edSamplesSingleSize");
    v.samplesFilename = samplesFile_->text().toStdString();
    for (size_t i = 0; i < 6; ++i)
        v.deletePolicies[i] = deletePolicies_[i]->currentIndex();
    v.redrawWhileMoving = redrawWhileMoving_->isChecked();
    v.createBackup = createBackup_->isChecked();
    v.backupOriginal = backupOriginal_->isChecked();
    return v;
}

void TQLROptionsForm::accept() {
    // The focused box settles its text first, as leaving it would.
    okButton_->setFocus();
    const options_model::TOptionsValues values = Values();
    // StoreOptions writes both the settings store and the running settings, and may call the
    // association chooser.
    options_model::StoreOptions(values, qlr::CurrentSettingsStore(), qlr::CurrentSettings(),
                                choosers_.association);
    // The base accept runs only after storing, so exec reports Accepted only when the settings
    // were written.
    QDialog::accept();
}

bool ShowOptionsDialog(QWidget* parent) {
    // The dialog lives on the stack and exec runs it modally; it is destroyed on return.
    TQLROptionsForm dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
