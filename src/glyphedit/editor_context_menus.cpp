/*
 * Builds the editor's two context menus out of named QActions and turns their triggers into this
 * object's signals, so the editor connects to signals rather than to actions. Item finds an action
 * by the object name it was given when built. Update uses Item to set enabled states and the Undo,
 * Redo and Repeat captions from the model. Nothing here follows the model by itself, so Update has
 * to be called again after the mode, the selection or the undo store changes.
 */
#include "glyphedit/editor_context_menus.h"

#include "glyphedit/model/glyph_edit_model.h"

#include <QAction>
#include <QMenu>

namespace {

// The main menu's caption of an Undo, Redo or Repeat item: the verb alone when
// the store cannot, else the verb and the action's name.
QString HistoryCaption(const char* verb, bool can, const std::string& name) {
    const QString caption = QString::fromLatin1(verb);
    // When can is true, a name of "Move" gives "&Undo Move"; when can is false the verb stands
    // alone.
    return can ? caption + QLatin1Char(' ') + QString::fromStdString(name) : caption;
}

} // namespace

TEditorContextMenus::TEditorContextMenus(QWidget* parent)
    : QObject(parent), pointMenu_(new QMenu(parent)), contourMenu_(new QMenu(parent)) {
    pointMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    contourMenu_->setObjectName(QStringLiteral("PopupMenu2"));

    // Each action's triggered signal is connected straight to one of this object's signals. The
    // on-curve and off-curve items go through lambdas so they can pass their flag.
    connect(Add(pointMenu_, QStringLiteral("Add1"), QStringLiteral("&Add Points")),
            &QAction::triggered, this, &TEditorContextMenus::AddPoints);
    connect(Add(pointMenu_, QStringLiteral("Delete1"), QStringLiteral("&Delete Points")),
            &QAction::triggered, this, &TEditorContextMenus::DeletePoints);
    connect(Add(pointMenu_, QStringLiteral("OnCurve1"), QStringLiteral("&On Curve")),
            &QAction::triggered, this, [this] { emit PointsOnCurve(true); });
    connect(Add(pointMenu_, QStringLiteral("OffCurve1"), QStringLiteral("O&ff Curve")),
            &QAction::triggered, this, [this] { emit PointsOnCurve(false); });
    pointMenu_->addSeparator();
    // The history items get suffix 1 here and suffix 2 below, so every object name is unique
    // across both menus and Item can find each one.
    AddHistoryItems(pointMenu_, QStringLiteral("1"));

    connect(Add(contourMenu_, QStringLiteral("NewContour2"), QStringLiteral("New...")),
            &QAction::triggered, this, &TEditorContextMenus::NewContour);
    connect(Add(contourMenu_, QStringLiteral("Delete2"), QStringLiteral("&Delete")),
            &QAction::triggered, this, &TEditorContextMenus::DeleteContours);
    connect(Add(contourMenu_, QStringLiteral("Direction2"), QStringLiteral("&Change Direction")),
            &QAction::triggered, this, &TEditorContextMenus::ChangeDirection);
    contourMenu_->addSeparator();
    AddHistoryItems(contourMenu_, QStringLiteral("2"));
}

QAction* TEditorContextMenus::Add(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void TEditorContextMenus::AddHistoryItems(QMenu* menu, const QString& suffix) {
    connect(Add(menu, QStringLiteral("Undo") + suffix, QStringLiteral("&Undo")),
            &QAction::triggered, this, &TEditorContextMenus::Undo);
    connect(Add(menu, QStringLiteral("Redo") + suffix, QStringLiteral("&Redo")),
            &QAction::triggered, this, &TEditorContextMenus::Redo);
    connect(Add(menu, QStringLiteral("Repeat") + suffix, QStringLiteral("Re&peat")),
            &QAction::triggered, this, &TEditorContextMenus::Repeat);
}

QAction* TEditorContextMenus::Item(const QString& name) const {
    // Searches the actions of both menus in order and returns the first one with that name, or
    // nullptr when none has it. Update uses the result without checking it, so its names must
    // match those given in the constructor.
    for (QAction* a : pointMenu_->actions() + contourMenu_->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TEditorContextMenus::Update(const qlr::TGlyphEditModel& model) {
    // All four point items follow one flag: point mode with a non-empty point selection.
    // NewContour2 is never touched here, so it keeps the enabled state it was created with.
    const bool points = !model.ContourMode() && !model.SelectedPoints().Empty();
    for (const char* name : {"Add1", "Delete1", "OnCurve1", "OffCurve1"})
        Item(QString::fromLatin1(name))->setEnabled(points);
    const bool contours = model.ContourMode() && !model.SelectedContours().Empty();
    Item(QStringLiteral("Delete2"))->setEnabled(contours);
    Item(QStringLiteral("Direction2"))->setEnabled(contours);

    const qlr::TtwkUndoRedoRepeat& store = model.UndoOption();
    // The history items of both menus get the same states and captions from the one store.
    for (const QString& suffix : {QStringLiteral("1"), QStringLiteral("2")}) {
        QAction* undo = Item(QStringLiteral("Undo") + suffix);
        undo->setEnabled(store.CanUndo());
        undo->setText(HistoryCaption("&Undo", store.CanUndo(), store.GetUndoName()));
        QAction* redo = Item(QStringLiteral("Redo") + suffix);
        redo->setEnabled(store.CanRedo());
        redo->setText(HistoryCaption("&Redo", store.CanRedo(), store.GetRedoName()));
        QAction* repeat = Item(QStringLiteral("Repeat") + suffix);
        repeat->setEnabled(store.CanRepeat());
        repeat->setText(HistoryCaption("&Repeat", store.CanRepeat(), store.GetRepeatName()));
    }
}
