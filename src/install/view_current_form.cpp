/*
 * Builds the "View current font" dialog around a text editor that shows sample lines in the family
 * under test. The size box and each style button call ApplyFont, which builds a fresh QFont from
 * family_ and the current control values. The writing-system list is filled each time the dialog
 * is shown. Print opens the system print dialog and, when accepted, prints through PrintTo.
 */
#include "install/view_current_form.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Checkable, so each button emits toggled and ApplyFont can read its state through isChecked.
QToolButton* StyleButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setCheckable(true);
    return b;
}

} // namespace

TViewCurrentForm::TViewCurrentForm(QWidget* parent, const QString& family)
    : QDialog(parent), family_(family) {
    setObjectName(QStringLiteral("TViewCurrentForm"));
    setWindowTitle(QStringLiteral("View current font"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    SpinEdit1_ = new QSpinBox(this);
    SpinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    // Sizes run from 6 to 512 points, starting at 32.
    SpinEdit1_->setRange(6, 512);
    SpinEdit1_->setValue(32);
    BoldButton_ = StyleButton(this, "BoldButton", QStringLiteral("Bold"));
    ItalicButton_ = StyleButton(this, "ItalicButton", QStringLiteral("Italic"));
    UnderlineButton_ = StyleButton(this, "UnderlineButton", QStringLiteral("Underline"));
    StrikeOutButton_ = StyleButton(this, "StrikeOutButton", QStringLiteral("Strike out"));
    cbCharSet_ = new QComboBox(this);
    cbCharSet_->setObjectName(QStringLiteral("cbCharSet"));
    cbCharSet_->setMinimumContentsLength(14);
    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("SpeedButton1"));
    // Without auto-default the button never becomes the dialog's default, so Enter does not open
    // the print dialog.
    print->setAutoDefault(false);

    moFontTest_ = new QPlainTextEdit(this);
    moFontTest_->setObjectName(QStringLiteral("moFontTest"));
    // Lines never wrap. At large sizes they scroll sideways instead of reflowing, and the bars
    // stay visible so the layout does not jump.
    moFontTest_->setLineWrapMode(QPlainTextEdit::NoWrap);
    moFontTest_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moFontTest_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetLines(DefaultLines());

    auto* tools = new QHBoxLayout;
    tools->addWidget(SpinEdit1_);
    for (QToolButton* b : {BoldButton_, ItalicButton_, UnderlineButton_, StrikeOutButton_})
        tools->addWidget(b);
    tools->addWidget(cbCharSet_);
    tools->addWidget(print);
    tools->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(moFontTest_, 1);
    resize(560, 420);

    // Only sizes within the range reach the font; the box keeps other text aside.
    connect(SpinEdit1_, &QSpinBox::valueChanged, this, [this] { ApplyFont(); });
    for (QToolButton* b : {BoldButton_, ItalicButton_, UnderlineButton_, StrikeOutButton_})
        connect(b, &QToolButton::toggled, this, [this] { ApplyFont(); });
    connect(print, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Setting the initial values sent no signal through these connections, so the font is applied
    // once here.
    ApplyFont();
}

QStringList TViewCurrentForm::DefaultLines() {
    return {QStringLiteral("Quillara !"),
            QString(),
            QStringLiteral("abcdefg ABCDEFG"),
            QStringLiteral("0123456789 !@#$%^&*()"),
            QString(),
            QString(),
            QStringLiteral("Neque porro"),
            QStringLiteral("quisquam est"),
            QStringLiteral("qui dolorem "),
            QStringLiteral("ipsum quia "),
            QStringLiteral("dolor sit "),
            QStringLiteral("amet, "),
            QStringLiteral("consectetur,"),
            QStringLiteral("adipisci velit...")};
}

QStringList TViewCurrentForm::Lines() const {
    // The inverse of SetLines: ["a", "", "b"] is joined to "a\n\nb" and splits back to the same
    // three lines, empty ones included.
    return moFontTest_->toPlainText().split(QLatin1Char('\n'));
}

void TViewCurrentForm::SetLines(const QStringList& lines) {
    moFontTest_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TViewCurrentForm::ApplyFont() {
    QFont font(family_);
    // The test face only: no substitute may stand in for a missing glyph unnoticed.
    font.setStyleStrategy(QFont::NoFontMerging);
    // The spin box keeps its value within 6 to 512, so the point size is always valid.
    font.setPointSize(SpinEdit1_->value());
    font.setBold(BoldButton_->isChecked());
    font.setItalic(ItalicButton_->isChecked());
    font.setUnderline(UnderlineButton_->isChecked());
    font.setStrikeOut(StrikeOutButton_->isChecked());
    moFontTest_->setFont(font);
}

void TViewCurrentForm::FillCharSets() {
    // Qt reports the writing systems a face covers where Windows reported
    // character sets; the list names them for the user to see.
    cbCharSet_->clear();
    // Each entry keeps the writing system's enum value as its item data.
    for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family_))
        cbCharSet_->addItem(QFontDatabase::writingSystemName(system), int(system));
    // A family with no reported writing systems leaves the list empty and selects nothing.
    if (cbCharSet_->count() > 0)
        cbCharSet_->setCurrentIndex(0);
}

void TViewCurrentForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Refilled on each show, so showing the dialog again reads the font database as it is at that
    // time.
    FillCharSets();
    moFontTest_->setFocus();
}

void TViewCurrentForm::PrintTo(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Quillara -- Testing font"));
    moFontTest_->print(&printer);
}

void TViewCurrentForm::SpeedButton1Click() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTo(printer);
}
