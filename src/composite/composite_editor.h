#pragma once

#include "composite/composite_model.h"

#include <QDialog>

class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class TGlyphPreviewImage;
class TUpDownEdit;

// "Composite Glyph": edits the components of a composite glyph (their
// offsets, scale, quarter turns and the use-my-metrics flag), adds and
// deletes components, and shows the glyph with its metric lines. The font
// changes at once so the previews show it; OK keeps the changes as one
// undoable step "Edit Composite", Cancel (Escape, closing the window) puts
// the font back as it was.
class TGlyphEditCompositeForm : public QDialog {
    Q_OBJECT
public:
    // glyph is 1-based; an empty glyph becomes a composite one (see
    // TCompositeEditModel). caption: the window title ("Composite Glyph"
    // when empty).
    TGlyphEditCompositeForm(qlr::TFTfont& font, int glyph, const QString& caption = {},
                            QWidget* parent = nullptr);
    ~TGlyphEditCompositeForm() override;

    TCompositeEditModel& Model() { return model_; }
    // True once OK kept a change.
    bool FontChanged() const { return fontChanged_; }

    // Controls, for tests.
    TGlyphPreviewImage* Preview() const { return image1_; }
    TGlyphPreviewImage* ComponentPreview() const { return image2_; }
    QScrollBar* ScrollBar() const { return scrollBar1_; }
    QLabel* CountLabel() const { return labelNOG_; }
    QPushButton* AddButton() const { return button3_; }
    QPushButton* DeleteButton() const { return button4_; }
    QGroupBox* PositionGroup() const { return positionGroup_; }
    QGroupBox* ScaleGroup() const { return scaleGroup_; }
    QGroupBox* RotationGroup() const { return rotationGroup_; }
    TUpDownEdit* XOffsetEdit() const { return editXOffset_; }
    TUpDownEdit* YOffsetEdit() const { return editYOffset_; }
    TUpDownEdit* XScaleEdit() const { return editXDirection_; }
    TUpDownEdit* YScaleEdit() const { return editYDirection_; }
    QRadioButton* RotationNone() const { return radioNone_; }
    QRadioButton* Rotation90() const { return radio90_; }
    QRadioButton* Rotation270() const { return radio270_; }
    QCheckBox* UseMyMetricsBox() const { return checkBox1_; }
    QMenu* ZoomMenu() const { return zoomMenu_; }

    // "Add...": asks for the glyph, then adds it (refusals are told).
    void AddClicked();
    // Adds a glyph (0-based) as "Add..." does once it is chosen.
    void AddGlyph(int glyph);
    void DeleteClicked();
    // Leaving an offset or scale field: the typed numbers go to the component;
    // text that is no integer beeps and shows the component's values again.
    void OffsetEdited();
    void ScaleEdited();
    void RotationClicked(int id);
    void UseMyMetricsClicked(bool checked);
    void ZoomChosen(double zoom);
    void PreviewDoubleClicked();

    void accept() override;
    void reject() override;

private:
    void ShowCurrent();
    void Draw();
    void SyncZoomMenu();

    TCompositeEditModel model_;
    bool fontChanged_ = false;
    bool updating_ = false;

    TGlyphPreviewImage* image1_ = nullptr;
    TGlyphPreviewImage* image2_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
    QLabel* labelNOG_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button4_ = nullptr;
    QGroupBox* positionGroup_ = nullptr;
    QGroupBox* scaleGroup_ = nullptr;
    QGroupBox* rotationGroup_ = nullptr;
    TUpDownEdit* editXOffset_ = nullptr;
    TUpDownEdit* editYOffset_ = nullptr;
    TUpDownEdit* editXDirection_ = nullptr;
    TUpDownEdit* editYDirection_ = nullptr;
    QButtonGroup* rotation_ = nullptr;
    QRadioButton* radioNone_ = nullptr;
    QRadioButton* radio90_ = nullptr;
    QRadioButton* radio270_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QMenu* zoomMenu_ = nullptr;
    QActionGroup* zoomActions_ = nullptr;
};

// Opens the composite editor modally on a glyph (1-based) of the font: a
// composite glyph, or an empty glyph that the empty glyph dialog is turning
// into a composite one (it stays empty unless OK keeps a component). True
// when OK changed the font (one undo step "Edit Composite", font marked
// modified); false for Cancel, an unchanged OK, or a glyph of another kind.
bool ShowCompositeEditor(QWidget* parent, qlr::TFTfont& font, int glyph,
                         const QString& caption = {});
