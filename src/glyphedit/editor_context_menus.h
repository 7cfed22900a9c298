#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace qlr {
class TGlyphEditModel;
}

// The editor's two context menus: PopupMenu1 in point mode ("&Add Points",
// "&Delete Points", "&On Curve", "O&ff Curve") and PopupMenu2 in contour mode
// ("New...", "&Delete", "&Change Direction"), each followed by Undo, Redo and
// Repeat with the captions and enabled states of the main menu's items.
class TEditorContextMenus : public QObject {
    Q_OBJECT
public:
    explicit TEditorContextMenus(QWidget* parent);

    QMenu* PointMenu() const { return pointMenu_; }
    QMenu* ContourMenu() const { return contourMenu_; }
    // An item by its object name (Add1, Delete1, OnCurve1, OffCurve1, Undo1,
    // Redo1, Repeat1; NewContour2, Delete2, Direction2, Undo2, Redo2, Repeat2).
    QAction* Item(const QString& name) const;

    // Enabled states and captions for the editor's mode, selection and undo store.
    void Update(const qlr::TGlyphEditModel& model);

signals:
    void AddPoints();
    void DeletePoints();
    void PointsOnCurve(bool onCurve);
    void NewContour();
    void DeleteContours();
    void ChangeDirection();
    void Undo();
    void Redo();
    void Repeat();

private:
    QAction* Add(QMenu* menu, const QString& name, const QString& caption);
    void AddHistoryItems(QMenu* menu, const QString& suffix);

    QMenu* pointMenu_;
    QMenu* contourMenu_;
};
