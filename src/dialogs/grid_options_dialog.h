#pragma once

#include <QDialog>

class QCheckBox;
class QSlider;

// "Grid Options": the glyph editors' grid spacing and whether it shows.
class TChangeGridDistanceForm : public QDialog {
    Q_OBJECT
public:
    // gridDistance: spacing in font units, negative while the grid is hidden.
    explicit TChangeGridDistanceForm(int gridDistance, QWidget* parent = nullptr);

    // Track bar position of a spacing (9 for any spacing it does not list), and back.
    static int PositionOfDistance(int distance);
    static int DistanceAtPosition(int position);

    // The chosen spacing, negative when the grid is not to be shown.
    int GridDistance() const;
    QSlider* TrackBar() const { return trackBar_; }
    QCheckBox* ShowGrid() const { return showGrid_; }

private:
    QSlider* trackBar_ = nullptr;
    QCheckBox* showGrid_ = nullptr;
};
