/*
 * Builds the mapping dialog's widgets around a TMappingModel and keeps them in step with it. Each
 * user action (choosing a subtable, moving the glyph scroll bar, typing a code, choosing a base,
 * Add, Delete) goes to the model first. The dialog then calls Refresh, which pushes the model's
 * subtable, glyph, lines and editability back into the widgets. Refresh sets updating_ while it
 * runs, so the signals it raises itself are not fed back into the model. The mapping list is a
 * view over TMappingLinesModel, which reads each line from the model when it is drawn, and OK
 * hands the working table to the font through the model's Apply.
 */
#include "dialogs/mapping_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"
#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The codes of the current glyph, read from the dialog's model on demand, so
// that a glyph that a format 13 subtable maps a million codes to shows at once.
class TMappingLinesModel : public QAbstractListModel {
public:
    // Keeps a reference to the dialog's model, not a copy, so the row count and texts always
    // reflect the model's current Lines.
    TMappingLinesModel(const TMappingModel& model, QObject* parent)
        : QAbstractListModel(parent), model_(model) {}

    // The list is flat: a valid parent has no children, and the top level has one row per entry of
    // Lines.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(model_.Lines().size());
    }
    // Only display text is served; other roles and invalid indexes get an empty QVariant. The text
    // comes from LineText when a row is drawn, so only rows in view are formatted, and a base
    // change shows after the next Reload.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(model_.LineText(size_t(index.row())));
    }
    // An empty reset makes every attached view drop its rows and ask rowCount and data again; this
    // is how changed lines reach the view. The reset also clears the view's current index, so
    // Refresh sets it again afterwards.
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    const TMappingModel& model_;
};

namespace {

// The preview's size in logical pixels: the fixed size of image1_ and the size RenderGlyph lays
// the glyph out in.
constexpr QSize kPreviewSize(137, 129);

// std::nearbyint uses the current rounding mode; under the default round-to-nearest, ties go to
// the even number, so 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

} // namespace

// model_ is initialised from the font before any widget exists, so the widgets below can be filled
// from it. The model clamps startGlyph into the font's glyph range.
TMappingDlg::TMappingDlg(qlr::TFTfont& font, int startGlyph, QWidget* parent)
    : QDialog(parent), font_(font), model_(font, startGlyph) {
    setObjectName(QStringLiteral("MappingDlg"));
    setWindowTitle(QStringLiteral("Mapping dialog"));

    tablesGroup_ = new QGroupBox(QStringLiteral(" Mapping tables "), this);
    listBox1_ = new QListWidget(tablesGroup_);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    auto* tablesLayout = new QVBoxLayout(tablesGroup_);
    tablesLayout->addWidget(listBox1_);

    glyphGroup_ = new QGroupBox(QStringLiteral(" Glyph: "), this);
    image1_ = new QLabel(glyphGroup_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kPreviewSize);
    scrollBar1_ = new QScrollBar(Qt::Vertical, glyphGroup_);
    scrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    // A click in the trough steps ten glyphs.
    scrollBar1_->setPageStep(10);
    auto* glyphLayout = new QHBoxLayout(glyphGroup_);
    glyphLayout->addWidget(image1_);
    glyphLayout->addWidget(scrollBar1_);

    mappingsGroup_ = new QGroupBox(QStringLiteral(" Mappings "), this);
    // The line model must exist before the list view gets it, and it reads model_ through a
    // reference.
    lines_ = new TMappingLinesModel(model_, this);
    listBox2_ = new QListView(mappingsGroup_);
    listBox2_->setObjectName(QStringLiteral("ListBox2"));
    listBox2_->setModel(lines_);
    // Uniform item sizes let the view skip measuring each row, which matters when a glyph has very
    // many codes.
    listBox2_->setUniformItemSizes(true);
    listBox2_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Routes the list's key presses through eventFilter, where bare Delete and Insert become
    // Delete and Add.
    listBox2_->installEventFilter(this);
    bitBtn1_ = new QPushButton(QStringLiteral("Add"), mappingsGroup_);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn2_ = new QPushButton(QStringLiteral("Delete"), mappingsGroup_);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    edMapping_ = new QLineEdit(mappingsGroup_);
    edMapping_->setObjectName(QStringLiteral("edMapping"));
    sbHexDecimal_ = new QToolButton(mappingsGroup_);
    sbHexDecimal_->setObjectName(QStringLiteral("sbHexDecimal"));
    sbHexDecimal_->setText(QStringLiteral("Hex"));
    sbHexDecimal_->setToolTip(QStringLiteral("Hexadecimal"));
    sbDecimal_ = new QToolButton(mappingsGroup_);
    sbDecimal_->setObjectName(QStringLiteral("sbDecimal"));
    sbDecimal_->setText(QStringLiteral("Dec"));
    sbDecimal_->setToolTip(QStringLiteral("Decimal"));
    // The group is exclusive, so exactly one of Hex and Dec stays checked. Hex starts checked,
    // matching the model's default base.
    auto* base = new QButtonGroup(this);
    for (QToolButton* b : {sbHexDecimal_, sbDecimal_}) {
        b->setCheckable(true);
        base->addButton(b);
    }
    base->setExclusive(true);
    sbHexDecimal_->setChecked(true);
    readOnly_ = new QLabel(mappingsGroup_);
    readOnly_->setObjectName(QStringLiteral("lblReadOnly"));
    readOnly_->setWordWrap(true);
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(edMapping_, 1);
    entryRow->addWidget(sbHexDecimal_);
    entryRow->addWidget(sbDecimal_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(bitBtn1_);
    buttonRow->addWidget(bitBtn2_);
    auto* mappingsLayout = new QVBoxLayout(mappingsGroup_);
    mappingsLayout->addWidget(listBox2_, 1);
    mappingsLayout->addLayout(entryRow);
    mappingsLayout->addLayout(buttonRow);
    mappingsLayout->addWidget(readOnly_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TMappingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TMappingDlg::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(tablesGroup_, 1);
    top->addWidget(glyphGroup_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mappingsGroup_, 1);
    layout->addWidget(buttons);
    resize(354, 364);

    // The subtable list is filled once; its entries do not change while the dialog is open.
    for (const std::string& line : model_.SubtableLines())
        listBox1_->addItem(QString::fromStdString(line));
    // With no glyphs, std::max keeps the range at 0..0 rather than 0..-1.
    scrollBar1_->setRange(0, std::max(0, model_.GlyphCount() - 1));
    // These initial values are set before the signals below are connected, so they do not reach
    // the model.
    scrollBar1_->setValue(model_.CurrentGlyph());
    edMapping_->setText(QString::fromStdString(model_.CodeText()));

    // Refresh's own setCurrentRow and setValue emit these signals; updating_ makes those emissions
    // return early instead of changing the model and refreshing again.
    connect(listBox1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (updating_)
            return;
        model_.SelectSubtable(row);
        Refresh(0);
    });
    connect(scrollBar1_, &QScrollBar::valueChanged, this, [this](int value) {
        if (updating_)
            return;
        model_.SetCurrentGlyph(value);
        Refresh(0);
    });
    // textEdited fires only for user typing, not for setText, so replacing the text here does not
    // loop. EntryEdited may return a different text, such as the last valid code after a letter
    // that is not a digit in the base, and that text then replaces what was typed.
    connect(edMapping_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString shown = QString::fromStdString(model_.EntryEdited(text.toStdString()));
        if (shown != text)
            edMapping_->setText(shown);
    });
    // Leaving the entry rewrites it as the current code in the current base.
    connect(edMapping_, &QLineEdit::editingFinished, this,
            [this] { edMapping_->setText(QString::fromStdString(model_.EntryLeft())); });
    connect(sbHexDecimal_, &QToolButton::clicked, this, [this] { BaseChosen(true); });
    connect(sbDecimal_, &QToolButton::clicked, this, [this] { BaseChosen(false); });
    connect(bitBtn1_, &QPushButton::clicked, this, &TMappingDlg::AddClicked);
    connect(bitBtn2_, &QPushButton::clicked, this, &TMappingDlg::DeleteClicked);

    // Focus goes to the subtable list only when the model is usable; otherwise Refresh has
    // disabled all three groups.
    Refresh(0);
    if (model_.Usable())
        listBox1_->setFocus();
}

// The event filter is removed because the mapping list, a child widget, is destroyed later than
// this dialog's own part. Otherwise its events could still reach this dialog's eventFilter during
// teardown.
TMappingDlg::~TMappingDlg() {
    DisconnectDescendants(this);
    listBox2_->removeEventFilter(this);
}

// Returns -1 when the view has no current index, for example when the list is empty.
int TMappingDlg::CurrentLine() const {
    const QModelIndex index = listBox2_->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TMappingDlg::Refresh(int line) {
    updating_ = true;
    const bool usable = model_.Usable();
    tablesGroup_->setEnabled(usable);
    glyphGroup_->setEnabled(usable);
    mappingsGroup_->setEnabled(usable);
    // A model value of -1 clears the subtable list's current row.
    listBox1_->setCurrentRow(model_.SelectedSubtable());
    scrollBar1_->setValue(model_.CurrentGlyph());
    DrawGlyph();
    lines_->Reload();
    const int count = int(model_.Lines().size());
    if (count > 0)
        listBox2_->setCurrentIndex(lines_->index(std::clamp(line, 0, count - 1)));
    const bool editable = model_.Editable();
    bitBtn1_->setEnabled(editable);
    bitBtn2_->setEnabled(editable && count > 0);
    edMapping_->setEnabled(editable);
    const QString reason = QString::fromStdString(model_.ReadOnlyReason());
    readOnly_->setText(reason);
    readOnly_->setVisible(!reason.isEmpty());
    updating_ = false;
}

// The layout is worked out in logical pixels and scaled by ratio into device pixels. Worked for
// 137 by 129: s = round(59.57) = 60, originX = (137 - 90) / 2 = 23, originY = (129 - 60) / 2 = 34;
// at ratio 2 the origin is (46, 68) and the dpi 192. DrawGlyphBitmap is given glyph + 1, the
// 1-based number, because the dialog counts glyphs from 0.
QImage TMappingDlg::RenderGlyph(const qlr::TFTfont& font, int glyph, QSize size, qreal ratio) {
    // Drawn in device pixels (ratio to a logical pixel), so that the preview
    // is crisp on a high-resolution screen.
    QImage image(size * ratio, QImage::Format_RGB32);
    // A Format_RGB32 image starts with undefined contents, so it is filled before drawing.
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it ends before the image's pixel ratio is set and
        // the image is returned.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        qlr::TQPainterCanvas canvas(painter);
        const int s = RoundHalfEven(size.width() / 2.3);
        const int originX = (size.width() - RoundHalfEven(1.5 * s)) / 2;
        const int originY = (size.height() - s) / 2;
        const int dpi = qRound(96 * ratio);
        // When drawing fails, the image is whitened again so that no partial drawing shows.
        if (!font.DrawGlyphBitmap(glyph + 1, canvas, qRound(originX * ratio),
                                  qRound(originY * ratio), -1, s, qlr::TDpi{dpi, dpi}))
            image.fill(Qt::white);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void TMappingDlg::DrawGlyph() {
    // The group box title carries the glyph's index and name. With no glyphs the preview is
    // cleared instead of rendered.
    glyphGroup_->setTitle(QString::fromStdString(model_.GlyphCaption()));
    if (model_.GlyphCount() > 0)
        image1_->setPixmap(QPixmap::fromImage(
            RenderGlyph(font_, model_.CurrentGlyph(), kPreviewSize, image1_->devicePixelRatioF())));
    else
        image1_->clear();
}

// Lines are formatted when drawn, so Refresh's reload is what redraws them in the new base; the
// current line stays selected.
void TMappingDlg::BaseChosen(bool hex) {
    model_.SetHexadecimal(hex);
    edMapping_->setText(QString::fromStdString(model_.CodeText()));
    Refresh(CurrentLine());
}

void TMappingDlg::AddClicked() {
    // A code typed but not yet confirmed counts.
    if (edMapping_->text() != QString::fromStdString(model_.CodeText()))
        model_.EntryEdited(edMapping_->text().toStdString());
    // Add returns the row to select. The entry is then rewritten from the model's code, so it
    // shows the code in canonical form.
    const int line = model_.Add(CurrentLine());
    edMapping_->setText(QString::fromStdString(model_.CodeText()));
    Refresh(line);
}

void TMappingDlg::DeleteClicked() {
    // The model puts the deleted line's code into its entry code, so the entry is rewritten to
    // show it and can be added back.
    const int line = model_.Delete(CurrentLine());
    edMapping_->setText(QString::fromStdString(model_.CodeText()));
    Refresh(line);
}

// Only Shift, Control and Alt count as held, so the keypad modifier of Delete or Insert on the
// number pad is ignored. Combinations with the counted modifiers, and all other keys and watched
// objects, go on to the default handling.
bool TMappingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listBox2_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            DeleteClicked();
            // Returning true consumes the key, so the list view does not also act on it.
            return true;
        }
        if (held == Qt::NoModifier && key->key() == Qt::Key_Insert) {
            AddClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMappingDlg::accept() {
    // Apply runs on every OK and sets fontChanged_; it leaves the flag false when nothing was
    // written.
    model_.Apply(font_, &fontChanged_);
    QDialog::accept();
}

// The dialog is modal and lives on the stack; after Cancel fontChanged_ keeps its initial false,
// so the result is true only for an OK that changed the font.
bool ShowMappingDialog(QWidget* parent, qlr::TFTfont& font, int startGlyph) {
    TMappingDlg dialog(font, startGlyph, parent);
    dialog.exec();
    return dialog.FontChanged();
}
