/*
 * The Import Image dialog and the runs it starts. A loaded image is put over white and held as a
 * shared trace image. Each settings change restarts a single-shot timer, and when it fires a
 * one-off thread builds a binarised preview from the transfer settings. That preview is shown
 * beside the source and enables Generate. After the dialog closes, the fields are remembered in a
 * static for the next dialog, and on accept GenerateContours traces with the full settings and
 * hands any contours to the target.
 */
#include "tracing/ui/import_image_dialog.h"

#include "controls/spin_edit.h"
#include "platform/user_messages.h"
#include "tracing/bitmap_to_contours.h"
#include "tracing/ui/trace_with_progress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// What the dialog remembers between imports of one run.
struct TRemembered {
    // Restored into each new form by SetFields and saved back after exec, whether the dialog was
    // accepted or not.
    qlr::TImportImageFields Fields;
    QString Folder;
    bool ZoomToFit = false;
};

TRemembered& Remembered() {
    // Created on first use and kept for the rest of the program's run.
    static TRemembered remembered;
    return remembered;
}

// The strip under the threshold bar: white at the left, black at the right,
// so that the bar points at the grey that is the limit (255 - position).
QPixmap GreyStrip(int width, int height) {
    QPixmap strip(width, height);
    QPainter painter(&strip);
    // The gradient spans the full width, so on a 256-pixel strip slider position 63 sits over grey
    // about 255 − 63 = 192, which is the tracer's threshold for that position.
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(strip.rect(), gradient);
    return strip;
}

// The preview as an image (ink black, the rest white).
QImage ToQImage(const qlr::TRgbImage& preview) {
    // One byte per pixel. Only the red channel is read, since preview pixels are black or white.
    QImage out(preview.Width(), preview.Height(), QImage::Format_Grayscale8);
    for (int y = 0; y < preview.Height(); ++y) {
        // Rows are reached through scanLine because QImage pads each row to a 32-bit boundary, so
        // row y need not start at y × width.
        uchar* line = out.scanLine(y);
        for (int x = 0; x < preview.Width(); ++x)
            line[x] = preview.Pixel(x, y).R;
    }
    return out;
}

} // namespace

TConvertBitmapToContoursForm::TConvertBitmapToContoursForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConvertBitmapToContoursForm"));
    setWindowTitle(QStringLiteral("Import Image"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addTab(BuildImagePage(), QStringLiteral("Image"));
    pages_->addTab(BuildImportPage(), QStringLiteral("Import"));
    pages_->addTab(BuildGlyphPage(), QStringLiteral("Glyph"));
    pages_->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(this);
    // Stays disabled until a preview of the current image has finished; PreviewDone enables it.
    generate_ = buttons->addButton(QStringLiteral("Generate"), QDialogButtonBox::AcceptRole);
    generate_->setObjectName(QStringLiteral("btnGenerate"));
    generate_->setEnabled(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Help has no page to show for this dialog.
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    // A click that comes before any preview has finished is ignored, so the dialog cannot be
    // accepted without one.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (HasPreview())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    // Debounces edits: SettingsChanged restarts this timer, and StartPreview runs only after
    // kPreviewDelayMs pass without a further change.
    previewDelay_ = new QTimer(this);
    previewDelay_->setSingleShot(true);
    previewDelay_->setInterval(kPreviewDelayMs);
    connect(previewDelay_, &QTimer::timeout, this, &TConvertBitmapToContoursForm::StartPreview);

    resize(542, 400);
}

TConvertBitmapToContoursForm::~TConvertBitmapToContoursForm() {
    // A preview still being built holds its own reference to the image; its
    // thread must end before the object that hears of it goes.
    if (previewThread_) {
        // Disconnecting first keeps finished from reaching PreviewDone on a form being destroyed.
        // wait() blocks until BuildPreview has returned; only then is the thread object deleted.
        previewThread_->disconnect(this);
        previewThread_->wait();
        delete previewThread_;
    }
}

QWidget* TConvertBitmapToContoursForm::BuildImagePage() {
    auto* page = new QWidget;
    // box and image are references to pointers, so each call fills the form's own members for that
    // view.
    const auto imageView = [&](QScrollArea*& box, QLabel*& image, const char* name,
                               const QString& caption, QGridLayout* grid, int column) {
        auto* label = new QLabel(caption, page);
        box = new QScrollArea(page);
        box->setObjectName(QStringLiteral("sb") + QString::fromLatin1(name));
        box->setAlignment(Qt::AlignCenter);
        image = new QLabel;
        image->setObjectName(QString::fromLatin1(name));
        image->setAlignment(Qt::AlignCenter);
        box->setWidget(image);
        // Not resizable: ShowImages sizes the label itself, so an image larger than the view
        // scrolls and a fitted one fills it.
        box->setWidgetResizable(false);
        // The viewport filter lets eventFilter see double-clicks on the view and its resizes for
        // zoom to fit.
        box->viewport()->installEventFilter(this);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
    };
    auto* views = new QGridLayout;
    imageView(sourceBox_, imSource_, "imSource", QStringLiteral("Source image:"), views, 0);
    imageView(destBox_, imDest_, "imDest", QStringLiteral("Image used when generating contours:"),
              views, 1);
    // A double-click on the source (the image or its box) is "Load...".
    imSource_->installEventFilter(this);
    // Row 1 holds the two views, which take all spare height.
    views->setRowStretch(1, 1);

    load_ = new QPushButton(QStringLiteral("Load..."), page);
    load_->setObjectName(QStringLiteral("Button1"));
    connect(load_, &QPushButton::clicked, this, &TConvertBitmapToContoursForm::Load);
    previewButton_ = new QPushButton(QStringLiteral("Preview"), page);
    previewButton_->setObjectName(QStringLiteral("Button2"));
    connect(previewButton_, &QPushButton::clicked, this, &TConvertBitmapToContoursForm::Preview);
    zoomToFit_ = new QCheckBox(QStringLiteral("Zoom to fit"), page);
    zoomToFit_->setObjectName(QStringLiteral("cbZoomToFit"));
    connect(zoomToFit_, &QCheckBox::toggled, this, [this] { ShowImages(); });

    auto* thresholdGroup = new QGroupBox(QStringLiteral(" Threshold "), page);
    threshold_ = new QSlider(Qt::Horizontal, thresholdGroup);
    threshold_->setObjectName(QStringLiteral("TrackBarThreshold"));
    threshold_->setRange(0, 255);
    threshold_->setSingleStep(3);
    threshold_->setPageStep(4);
    threshold_->setTickPosition(QSlider::TicksBelow);
    threshold_->setTickInterval(16);
    threshold_->setValue(63);
    auto* strip = new QLabel(thresholdGroup);
    strip->setObjectName(QStringLiteral("imGreyScale"));
    // Drawn with one column per grey level, then stretched to the label's width by scaled
    // contents.
    strip->setPixmap(GreyStrip(256, 8));
    strip->setScaledContents(true);
    strip->setFixedHeight(8);
    // Mirrors the slider; ThresholdMoved and ThresholdTyped keep the two in step, with
    // syncingThreshold_ preventing a feedback loop.
    thresholdEdit_ = SpinEdit("twkExtendedSpinEditThreshold", 0, 255, 63, 0);
    thresholdEdit_->setParent(thresholdGroup);
    thresholdEdit_->setMaximumWidth(70);
    connect(threshold_, &QSlider::valueChanged, this,
            &TConvertBitmapToContoursForm::ThresholdMoved);
    connect(thresholdEdit_, &QLineEdit::textChanged, this,
            &TConvertBitmapToContoursForm::ThresholdTyped);
    auto* thresholdLayout = new QGridLayout(thresholdGroup);
    thresholdLayout->addWidget(threshold_, 0, 0);
    thresholdLayout->addWidget(strip, 1, 0);
    thresholdLayout->addWidget(thresholdEdit_, 0, 1, 2, 1, Qt::AlignVCenter);

    invert_ = new QCheckBox(QStringLiteral("Negative image"), page);
    invert_->setObjectName(QStringLiteral("cbInvertBitmap"));
    connect(invert_, &QCheckBox::toggled, this, &TConvertBitmapToContoursForm::SettingsChanged);
    filter_ = new QComboBox(page);
    filter_->setObjectName(QStringLiteral("cbDilateErode"));
    filter_->addItems(
        {QStringLiteral("No filter"), QStringLiteral("Dilate"), QStringLiteral("Erode")});
    filter_->setCurrentIndex(0);
    connect(filter_, &QComboBox::currentIndexChanged, this,
            &TConvertBitmapToContoursForm::SettingsChanged);
    erode_ = SpinEdit("seErode", 0, 80, 0, 0);
    erode_->setParent(page);
    connect(erode_, &QLineEdit::textChanged, this, &TConvertBitmapToContoursForm::SettingsChanged);

    auto* controls = new QHBoxLayout;
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(load_);
    buttonColumn->addWidget(previewButton_);
    buttonColumn->addWidget(zoomToFit_);
    controls->addLayout(buttonColumn);
    controls->addWidget(thresholdGroup, 1);
    auto* filterColumn = new QVBoxLayout;
    filterColumn->addWidget(invert_);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filter_);
    filterRow->addWidget(erode_);
    filterColumn->addLayout(filterRow);
    controls->addLayout(filterColumn);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(views, 1);
    layout->addLayout(controls);
    return page;
}

QWidget* TConvertBitmapToContoursForm::BuildImportPage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral(" Settings "), page);
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Each call takes the next grid row, with the label in column 0 and the edit in column 1, so
    // the order of the calls is the order on the page.
    const auto field = [&](TtwkExtendedSpinEdit* edit, const QString& label) {
        edit->setParent(group);
        grid->addWidget(new QLabel(label, group), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
        return edit;
    };
    minimum_ =
        field(SpinEdit("seMinimum", 1, 2000, 6, 0), QStringLiteral("Minimum pixels per contour"));
    // Two digits let fractional limits such as 0.75 be typed; TransferSettings passes them on
    // without rounding.
    maxDev_ = field(SpinEdit("seMaxDev", 0.25, 20, 2, 2), QStringLiteral("Maximum error distance"));
    error_ =
        field(SpinEdit("seError", 0.25, 20, 0.75, 2), QStringLiteral("Maximum quadratic error"));
    // A whole-number field; GenerateSettings and TransferSettings round it to an int with Whole.
    maxTrials_ =
        field(SpinEdit("seMaxTrials", 10, 200, 50, 0), QStringLiteral("Maximum number of attemps"));
    maxAngle_ =
        field(SpinEdit("seMaxAngleDiff", 1, 90, 5, 2), QStringLiteral("Maximum Angle difference"));
    includeDiagonals_ = new QCheckBox(QStringLiteral("Include Diagonals"), group);
    includeDiagonals_->setObjectName(QStringLiteral("cbIncludeDiagonals"));
    includeDiagonals_->setChecked(true);
    // Hidden but still read by Fields, so their remembered checked state still reaches the tracer.
    includeDiagonals_->hide();
    removeKnees_ = new QCheckBox(QStringLiteral("Remove Knees"), group);
    removeKnees_->setObjectName(QStringLiteral("cbRemoveKnees"));
    removeKnees_->setChecked(true);
    removeKnees_->hide();
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    return page;
}

QWidget* TConvertBitmapToContoursForm::BuildGlyphPage() {
    auto* page = new QWidget;
    auto* format = new QGroupBox(QStringLiteral(" Format "), page);

    auto* bounding = new QGroupBox(QStringLiteral(" Bounding "), format);
    bounding->setObjectName(QStringLiteral("rgBounding"));
    boundsImage_ = new QRadioButton(QStringLiteral("Image"), bounding);
    boundsImage_->setObjectName(QStringLiteral("rgBoundingImage"));
    boundsContours_ = new QRadioButton(QStringLiteral("Contours"), bounding);
    boundsContours_->setObjectName(QStringLiteral("rgBoundingContours"));
    boundsContours_->setChecked(true);
    auto* boundingLayout = new QVBoxLayout(bounding);
    boundingLayout->addWidget(boundsImage_);
    boundingLayout->addWidget(boundsContours_);

    auto* position = new QGroupBox(QStringLiteral(" Position "), format);
    auto* anchorGrid = new QGridLayout;
    static const char* const names[9] = {"rbLeftTop",    "rbMidTop",    "rbRightTop",
                                         "rbLeftMid",    "rbMidMid",    "rbRightMid",
                                         "rbLeftBottom", "rbMidBottom", "rbRightBottom"};
    for (int i = 0; i < 9; ++i) {
        // Button i sits at row i / 3 and column i % 3, the layout of TTraceAnchor, so the checked
        // index is the anchor value; 6 lands at row 2, column 0, left bottom.
        anchors_[i] = new QRadioButton(position);
        anchors_[i]->setObjectName(QString::fromLatin1(names[i]));
        anchorGrid->addWidget(anchors_[i], i / 3, i % 3);
    }
    anchors_[qlr::kAnchorLeftBottom]->setChecked(true);
    // The bounds are set to 0 and 0 here; GenerateSettings holds the typed position within
    // ±1,000,000.
    xValue_ = SpinEdit("TwkExtendedSpinEditXValue", 0, 0, 0, 0);
    yValue_ = SpinEdit("TwkExtendedSpinEditYValue", 0, 0, 0, 0);
    for (TtwkExtendedSpinEdit* e : {xValue_, yValue_}) {
        e->setParent(position);
        // An empty position field is accepted rather than put back to its last value.
        e->SetAllowEmpty(true);
    }
    auto* positionLayout = new QGridLayout(position);
    positionLayout->addLayout(anchorGrid, 0, 0, 2, 1);
    positionLayout->addWidget(new QLabel(QStringLiteral("X position"), position), 0, 1);
    positionLayout->addWidget(xValue_, 0, 2);
    positionLayout->addWidget(new QLabel(QStringLiteral("Y position"), position), 1, 1);
    positionLayout->addWidget(yValue_, 1, 2);

    auto* size = new QGroupBox(QStringLiteral(" Size "), format);
    multiplier_ = SpinEdit("twkExtendedSpinEditMultiplier", 1, 100, 4, 0);
    multiplier_->setParent(size);
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->addWidget(new QLabel(QStringLiteral("Multiplier"), size));
    sizeLayout->addWidget(multiplier_);

    auto* formatLayout = new QGridLayout(format);
    formatLayout->addWidget(bounding, 0, 0);
    formatLayout->addWidget(position, 0, 1);
    formatLayout->addWidget(size, 1, 0, 1, 2);
    formatLayout->setRowStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(format);
    return page;
}

// Parented to the form, so it is owned even before its caller reparents it into a page. The start
// value is set last, once the bounds and digits are in place.
TtwkExtendedSpinEdit* TConvertBitmapToContoursForm::SpinEdit(const char* name, double min,
                                                             double max, double start, int digits) {
    auto* edit = new TtwkExtendedSpinEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetDigits(digits);
    // Set last, after SetMinValue, SetMaxValue and SetDigits, so the start value meets the final
    // bounds and digits.
    edit->SetValue(start);
    return edit;
}

// ---------------------------------------------------------------------------
// Fields

qlr::TImportImageFields TConvertBitmapToContoursForm::Fields() {
    // A field read gives its number as typed; one left beyond its bounds
    // counts as the bound it shows once left.
    const auto value = [](TtwkExtendedSpinEdit* e) { return e->Clamp(e->Value()); };
    // Reads every control back, the inverse of SetFields; the defaults of TImportImageFields stand
    // only where no control decides.
    qlr::TImportImageFields f;
    f.ThresholdPosition = threshold_->value();
    f.Negative = invert_->isChecked();
    // The combo's item order (none, Dilate, Erode) matches TFilter's values 0, 1 and 2.
    f.Filter = filter_->currentIndex();
    // FilterPasses is an int, so the passes are rounded here; 2.5 gives 2 under the default
    // round-half-to-even mode.
    f.FilterPasses = int(std::nearbyint(value(erode_)));
    f.MinimumPoints = value(minimum_);
    f.MaxErrorDistance = value(maxDev_);
    f.MaxQuadraticError = value(error_);
    f.MaxAttempts = value(maxTrials_);
    f.MaxAngleDifference = value(maxAngle_);
    f.IncludeDiagonals = includeDiagonals_->isChecked();
    f.RemoveKnees = removeKnees_->isChecked();
    // Contours unless Image is checked, so a state with neither button checked also counts as
    // contours.
    f.BoundingContours = !boundsImage_->isChecked();
    // The anchor buttons share one parent and are auto-exclusive, so at most one is checked; with
    // none checked the default anchor stays.
    for (int i = 0; i < 9; ++i)
        if (anchors_[i]->isChecked())
            f.Anchor = i;
    f.PositionX = value(xValue_);
    f.PositionY = value(yValue_);
    f.Multiplier = value(multiplier_);
    return f;
}

void TConvertBitmapToContoursForm::SetFields(const qlr::TImportImageFields& f) {
    // Every setter below fires its change signal; settingFields_ mutes SettingsChanged until all
    // are set, and a single request follows at the end.
    settingFields_ = true;
    threshold_->setValue(f.ThresholdPosition);
    invert_->setChecked(f.Negative);
    // Clamped to the combo's three items; any other remembered value would leave no valid index.
    filter_->setCurrentIndex(std::clamp(f.Filter, 0, 2));
    erode_->SetValue(f.FilterPasses);
    minimum_->SetValue(f.MinimumPoints);
    maxDev_->SetValue(f.MaxErrorDistance);
    error_->SetValue(f.MaxQuadraticError);
    maxTrials_->SetValue(f.MaxAttempts);
    maxAngle_->SetValue(f.MaxAngleDifference);
    includeDiagonals_->setChecked(f.IncludeDiagonals);
    removeKnees_->setChecked(f.RemoveKnees);
    (f.BoundingContours ? boundsContours_ : boundsImage_)->setChecked(true);
    // Clamped so a remembered value outside 0..8 still picks a button.
    anchors_[std::clamp(f.Anchor, 0, 8)]->setChecked(true);
    xValue_->SetValue(f.PositionX);
    yValue_->SetValue(f.PositionY);
    multiplier_->SetValue(f.Multiplier);
    settingFields_ = false;
    // The one request for the whole batch; it does nothing while no image is loaded.
    SettingsChanged();
}

void TConvertBitmapToContoursForm::ThresholdMoved(int position) {
    // Setting the edit fires textChanged, which would move the slider back; the flag stops that
    // loop.
    if (!syncingThreshold_) {
        syncingThreshold_ = true;
        thresholdEdit_->SetValue(position);
        syncingThreshold_ = false;
    }
    // Reached for slider moves and for typed values alike, so both controls schedule a preview.
    SettingsChanged();
}

void TConvertBitmapToContoursForm::ThresholdTyped() {
    if (syncingThreshold_)
        return;
    // Only a number moves the bar; the edit puts back its last good value
    // for anything else by itself.
    const auto typed = TtwkExtendedSpinEdit::Parse(thresholdEdit_->text());
    if (!typed)
        return;
    syncingThreshold_ = true;
    // Typed 300 becomes 255, and 62.5 rounds to 62. The slider's valueChanged then reaches
    // ThresholdMoved, which skips the edit while the flag is set but still schedules a preview.
    threshold_->setValue(int(std::clamp(std::nearbyint(*typed), 0.0, 255.0)));
    syncingThreshold_ = false;
}

// ---------------------------------------------------------------------------
// Image and preview

void TConvertBitmapToContoursForm::Load() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Image"), Remembered().Folder, qlr::ReadableImagesFilter());
    if (path.isEmpty())
        return;
    // Remembered so that the next Open dialog in this run starts in the same folder.
    Remembered().Folder = QFileInfo(path).absolutePath();
    LoadImageFile(path);
}

bool TConvertBitmapToContoursForm::LoadImageFile(const QString& path) {
    // A null image means the read failed, and read.Error says why.
    const qlr::TImageFileRead read = qlr::ReadImageOverWhite(path, qlr::kMaxTracePixels);
    if (read.Image.isNull()) {
        qlr::Messages().Error(read.Error.toStdString());
        return false;
    }
    SetSource(read.Image);
    return true;
}

void TConvertBitmapToContoursForm::SetSourceImage(const QImage& image) {
    SetSource(qlr::ImageOverWhite(image));
}

void TConvertBitmapToContoursForm::SetSource(const QImage& overWhite) {
    // A new shared object each time; a preview thread still running keeps the old image alive
    // through its own copy of the pointer.
    source_ = std::make_shared<const qlr::TQImageTraceImage>(overWhite);
    // The old preview no longer matches, so it is dropped and Generate stays disabled until the
    // new one arrives.
    hasPreview_ = false;
    preview_ = QImage();
    generate_->setEnabled(false);
    ShowImages();
    // A new image is previewed at once rather than after the delay.
    Preview();
}

void TConvertBitmapToContoursForm::Preview() {
    // Stopping the timer drops a delayed preview that is still pending, so the preview does not
    // run twice.
    previewDelay_->stop();
    StartPreview();
}

void TConvertBitmapToContoursForm::SettingsChanged() {
    // While SetFields runs, or before any image is loaded, there is nothing to schedule.
    if (settingFields_ || !source_)
        return;
    // Typing and dragging restart the wait; the preview follows once they pause.
    previewDelay_->start();
}

bool TConvertBitmapToContoursForm::HasPreview() const {
    return hasPreview_;
}

bool TConvertBitmapToContoursForm::PreviewPending() const {
    // True while a preview is running or waiting out its delay.
    return previewThread_ != nullptr || previewDelay_->isActive();
}

void TConvertBitmapToContoursForm::StartPreview() {
    // An image with no pixels has nothing to preview.
    if (!source_ || source_->Width() <= 0 || source_->Height() <= 0)
        return;
    if (previewThread_) {
        // Only one preview runs at a time. A request during a run only sets previewAgain_, and
        // PreviewDone then starts a fresh run with the settings as they are by then.
        previewAgain_ = true;
        return;
    }
    previewAgain_ = false;
    // The worker writes into this object. The form reads it only in PreviewDone, after finished
    // and wait(), so the two never touch it at once.
    auto result = std::make_shared<QImage>();
    previewResult_ = result;
    // The pointer and the settings are captured by value, so the worker sees neither later edits
    // nor a replaced source_.
    const std::shared_ptr<const qlr::TQImageTraceImage> source = source_;
    // TransferSettings leaves out the glyph placement, which a preview does not need.
    const qlr::TTraceSettings settings = qlr::TransferSettings(Fields());
    previewThread_ = QThread::create([source, settings, result] {
        qlr::TBitmapToContours tracer;
        tracer.Bitmap = source.get();
        tracer.Settings = settings;
        *result = ToQImage(tracer.BuildPreview());
    });
    // finished is emitted on the worker thread while this form lives on the user interface thread,
    // so the connection is queued and PreviewDone runs on the form's thread.
    connect(previewThread_, &QThread::finished, this, &TConvertBitmapToContoursForm::PreviewDone);
    // previewThread_ stays set until PreviewDone, and while it is set StartPreview starts nothing
    // new.
    previewThread_->start();
}

void TConvertBitmapToContoursForm::PreviewDone() {
    // Waits until the thread has fully returned before it is deleted.
    previewThread_->wait();
    delete previewThread_;
    previewThread_ = nullptr;
    // A preview of an image replaced meanwhile, or of settings changed
    // meanwhile, is followed by a fresh one; the image it shows still counts.
    const bool forCurrentImage = previewResult_ && !previewResult_->isNull() && source_ &&
                                 previewResult_->size() == source_->Image().size();
    // A result is tied to the current image by its size; a null result is never shown.
    if (forCurrentImage) {
        preview_ = *previewResult_;
        hasPreview_ = true;
        generate_->setEnabled(true);
        ShowImages();
    }
    // Released so that the next run creates a fresh result object.
    previewResult_.reset();
    // The repeat starts only here, after previewThread_ has been cleared, because StartPreview
    // refuses while a thread is set.
    if (previewAgain_)
        StartPreview();
}

void TConvertBitmapToContoursForm::SetZoomToFit(bool on) {
    zoomToFit_->setChecked(on);
}

bool TConvertBitmapToContoursForm::ZoomToFit() const {
    return zoomToFit_->isChecked();
}

void TConvertBitmapToContoursForm::ShowImages() {
    const bool fit = zoomToFit_->isChecked();
    const auto show = [fit](QScrollArea* box, QLabel* label, const QImage& image) {
        if (image.isNull()) {
            label->setPixmap(QPixmap());
            // A cleared label is sized to the view, so the view stays filled.
            label->resize(box->viewport()->size());
            return;
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        const QSize room = box->viewport()->size();
        // Zoomed to fit, the whole image shows at the largest size the view
        // allows, never enlarged past its own pixels' grain by smoothing. It
        // is scaled to the screen's device pixels, crisp at 200 %.
        if (fit && room.width() > 0 && room.height() > 0) {
            // Room in device pixels: with ratio 2, a 300×200 view gives 600×400. A 100×100 image
            // is then enlarged to 400×400 with FastTransformation and shown at 200×200 logical
            // units.
            const qreal ratio = label->devicePixelRatioF();
            const QSize deviceRoom = room * ratio;
            pixmap = pixmap.scaled(deviceRoom, Qt::KeepAspectRatio,
                                   image.width() > deviceRoom.width() ||
                                           image.height() > deviceRoom.height()
                                       ? Qt::SmoothTransformation
                                       : Qt::FastTransformation);
            pixmap.setDevicePixelRatio(ratio);
        }
        label->setPixmap(pixmap);
        const QSize shown = pixmap.deviceIndependentSize().toSize();
        // Fitted, the label grows to the whole view and centres the image with no scroll bars;
        // unfitted, it is exactly the image's size, and a larger image scrolls.
        label->resize(shown.expandedTo(fit ? room : shown));
    };
    show(sourceBox_, imSource_, source_ ? source_->Image() : QImage());
    show(destBox_, imDest_, preview_);
}

bool TConvertBitmapToContoursForm::eventFilter(QObject* watched, QEvent* event) {
    // The label and the viewport are both watched, so a double-click beside a small image also
    // loads.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == imSource_ || watched == sourceBox_->viewport())) {
        Load();
        return true;
    }
    // Posted to the event loop, so the rescale runs after this resize event has been handled.
    // Without zoom to fit the images keep their size and need no rescale.
    if (event->type() == QEvent::Resize &&
        (watched == sourceBox_->viewport() || watched == destBox_->viewport()) &&
        zoomToFit_->isChecked())
        QTimer::singleShot(0, this, &TConvertBitmapToContoursForm::ShowImages);
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

bool GenerateContours(QWidget* parent, TConvertBitmapToContoursForm& form,
                      const TImportContours& target,
                      const std::function<void(TGenerateContoursCancelForm&)>& onDialog) {
    // This copy of the pointer keeps the image alive for the whole trace.
    const std::shared_ptr<const qlr::TQImageTraceImage> source = form.Source();
    // The same test as the Generate button: no trace without a finished preview.
    if (!source || !form.HasPreview())
        return false;
    // GenerateSettings adds the placement (bounds, anchor, position and multiplier) to what the
    // preview used.
    const TTraceRun run =
        TraceWithProgress(parent, source, qlr::GenerateSettings(form.Fields()), onDialog);
    // A trace that found nothing changes nothing.
    if (run.End != TTraceRunEnd::Completed || run.Contours.empty() || !target)
        return false;
    // Reached only for a completed run with at least one contour and a callable target; a
    // cancelled or failed run returns false above.
    target(run.Contours);
    return true;
}

bool RunImportImageDialog(QWidget* parent, const TImportContours& target) {
    TConvertBitmapToContoursForm form(parent);
    // Set before exec; no preview can start yet, because the form has no image.
    form.SetFields(Remembered().Fields);
    form.SetZoomToFit(Remembered().ZoomToFit);
    const int result = form.exec();
    // Saved even when the dialog was cancelled, so the next dialog opens with the values last
    // seen.
    Remembered().Fields = form.Fields();
    Remembered().ZoomToFit = form.ZoomToFit();
    if (result != QDialog::Accepted)
        return false;
    // The form, and with it the image, lives until the trace has ended.
    return GenerateContours(parent, form, target);
}
