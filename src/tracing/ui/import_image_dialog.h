#pragma once

#include "platform/qtgui/image_over_white.h"
#include "tracing/import_image_settings.h"
#include "tracing/traced_contour.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTabWidget;
class QThread;
class QTimer;
class TGenerateContoursCancelForm;
class TtwkExtendedSpinEdit;

// Where traced contours go: the glyph editor that was active when the import
// started adds them as one "Add converted bitmap" step (its ImportContours).
using TImportContours = std::function<void(const qlr::TTracedContours&)>;

// Contours > "Import Image...": runs the dialog and, when the user presses
// Generate, traces the image behind the "Generate Contours" progress dialog and
// hands a result of at least one contour to target. The dialog starts with the
// settings of the previous import of this run. True when contours were handed over.
bool RunImportImageDialog(QWidget* parent, const TImportContours& target);

// "Import Image": loads a bitmap, previews its black-and-white reduction and
// collects the tracing limits and the placement in the glyph.
class TConvertBitmapToContoursForm : public QDialog {
    Q_OBJECT
public:
    explicit TConvertBitmapToContoursForm(QWidget* parent = nullptr);
    ~TConvertBitmapToContoursForm() override;

    // The controls as values, and back.
    qlr::TImportImageFields Fields();
    void SetFields(const qlr::TImportImageFields& fields);

    // "Load...": the open dialog, then LoadImageFile.
    void Load();
    // Reads the file over white. An unreadable, empty or too large file is
    // refused with a message and changes nothing; else the preview starts.
    bool LoadImageFile(const QString& path);
    // Takes an image already in memory (read over white here).
    void SetSourceImage(const QImage& image);
    // The image being traced; null before one is loaded.
    std::shared_ptr<const qlr::TQImageTraceImage> Source() const { return source_; }

    // "Preview": builds the preview on a worker thread (at once; the controls'
    // own changes wait a moment, so that typing is not held up).
    void Preview();
    // A preview of the current image has been shown ("Generate" is enabled).
    bool HasPreview() const;
    // True while a preview is being built or waits to be.
    bool PreviewPending() const;
    const QImage& PreviewImage() const { return preview_; }

    // Shows both images scaled into their views.
    void SetZoomToFit(bool on);
    bool ZoomToFit() const;

    static constexpr int kPreviewDelayMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildImagePage();
    QWidget* BuildImportPage();
    QWidget* BuildGlyphPage();
    TtwkExtendedSpinEdit* SpinEdit(const char* name, double min, double max, double start,
                                   int digits);
    void ThresholdMoved(int position);
    void ThresholdTyped();
    void SettingsChanged();
    void StartPreview();
    void PreviewDone();
    void ShowImages();
    void SetSource(const QImage& overWhite);

    QTabWidget* pages_ = nullptr;
    QScrollArea* sourceBox_ = nullptr;
    QScrollArea* destBox_ = nullptr;
    QLabel* imSource_ = nullptr;
    QLabel* imDest_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QCheckBox* zoomToFit_ = nullptr;
    QSlider* threshold_ = nullptr;
    TtwkExtendedSpinEdit* thresholdEdit_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QComboBox* filter_ = nullptr;
    TtwkExtendedSpinEdit* erode_ = nullptr;
    TtwkExtendedSpinEdit* minimum_ = nullptr;
    TtwkExtendedSpinEdit* maxDev_ = nullptr;
    TtwkExtendedSpinEdit* error_ = nullptr;
    TtwkExtendedSpinEdit* maxTrials_ = nullptr;
    TtwkExtendedSpinEdit* maxAngle_ = nullptr;
    QCheckBox* includeDiagonals_ = nullptr;
    QCheckBox* removeKnees_ = nullptr;
    QRadioButton* boundsImage_ = nullptr;
    QRadioButton* boundsContours_ = nullptr;
    QRadioButton* anchors_[9] = {};
    TtwkExtendedSpinEdit* xValue_ = nullptr;
    TtwkExtendedSpinEdit* yValue_ = nullptr;
    TtwkExtendedSpinEdit* multiplier_ = nullptr;
    QPushButton* generate_ = nullptr;

    std::shared_ptr<const qlr::TQImageTraceImage> source_;
    QImage preview_;
    bool hasPreview_ = false;
    bool syncingThreshold_ = false;
    bool settingFields_ = false;
    QTimer* previewDelay_ = nullptr;
    // The preview being built, what it becomes, and whether the controls
    // changed meanwhile (then another one follows).
    QThread* previewThread_ = nullptr;
    std::shared_ptr<QImage> previewResult_;
    bool previewAgain_ = false;
};

// Generate: traces the dialog's image with its settings behind the progress
// dialog and hands a result of at least one contour to target. Nothing is
// handed over after Cancel, a refusal or an error. onDialog as in
// TraceWithProgress.
bool GenerateContours(QWidget* parent, TConvertBitmapToContoursForm& form,
                      const TImportContours& target,
                      const std::function<void(TGenerateContoursCancelForm&)>& onDialog = {});
