/*
 * Wires the main window's editing commands to the active document window and runs the zoom
 * controls. Menu items, the transformation window's six apply buttons and the new-contour buttons
 * all go through RunEditorCommand, which forwards to ActiveDocument and does nothing when no
 * document window is active. Mode, point-display and zoom buttons change the active document
 * directly and then call UpdateMenuItems so the menus and toolbar follow the new state. The zoom
 * box is driven by eventFilter: focus-in stores its text, focus-out puts that text back if the new
 * text does not parse, and Return applies the number. ConnectEditorCommands needs the actions,
 * transformWindow_, the new-contour buttons and zoomBox_ to exist already.
 */
#include "app/document_window.h"
#include "app/main_window.h"
#include "app/transform_tool_window.h"
#include "platform/number_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <optional>

namespace {

// Caps how much of the zoom box text is kept as the fallback in lastZoomText_.
constexpr int kZoomTextLength = 20;

// An empty result means the text is not a number; every caller then puts lastZoomText_ back into
// the box.
std::optional<double> ZoomNumber(const QString& text) {
    return qlr::ParseNumber(text.toStdString());
}

} // namespace

void TQLRMainForm::RunEditorCommand(TEditorCommand command) {
    if (TDocumentWindow* active = ActiveDocument())
        active->RunCommand(command);
}

void TQLRMainForm::ConnectEditorCommands() {
    // Looks the action up by object name; the command is captured by value, so each connection
    // forwards its own command.
    const auto run = [this](const char* item, TEditorCommand command) {
        connect(Item(QString::fromLatin1(item)), &QAction::triggered, this,
                [this, command] { RunEditorCommand(command); });
    };
    run("ContoursNewUserDefinedItem", TEditorCommand::NewUserDefinedContour);
    run("ContoursChangeDirectionItem", TEditorCommand::ChangeDirection);
    run("PointsAddItem", TEditorCommand::AddPoints);
    run("PointsDeleteItem", TEditorCommand::DeletePoints);
    run("PointsOnCurveItem", TEditorCommand::PointsOnCurve);
    run("PointsOffCurveItem", TEditorCommand::PointsOffCurve);
    run("ContoursImportImageItem", TEditorCommand::ImportImage);

    const TEditorCommand applies[] = {TEditorCommand::ApplyPosition, TEditorCommand::ApplyRotation,
                                      TEditorCommand::ApplyScale,    TEditorCommand::ApplyMirror,
                                      TEditorCommand::ApplySize,     TEditorCommand::ApplySkew};
    // The page index picks the matching entry of applies, so page 0 sends ApplyPosition and page 5
    // sends ApplySkew; the array order must follow the page order.
    for (int page = 0; page < 6; ++page)
        connect(transformWindow_->ApplyButton(page), &QPushButton::clicked, this,
                [this, command = applies[page]] { RunEditorCommand(command); });
    const std::pair<QPushButton*, TEditorCommand> newContour[] = {
        {newContourApply_, TEditorCommand::NewContourApply},
        {newContourBack_, TEditorCommand::NewContourBack},
        {newContourCancel_, TEditorCommand::NewContourCancel}};
    for (const auto& [button, command] : newContour)
        connect(button, &QPushButton::clicked, this,
                [this, command] { RunEditorCommand(command); });

    // Modes and point display.
    const auto mode = [this](bool contour) {
        if (TDocumentWindow* active = ActiveDocument())
            active->SetEditMode(contour);
        UpdateMenuItems();
    };
    // Both buttons pass TBContour's checked state, so the mode depends only on that button,
    // whichever of the two was pressed.
    connect(Item(QStringLiteral("TBContour")), &QAction::triggered, this,
            [this, mode] { mode(Item(QStringLiteral("TBContour"))->isChecked()); });
    connect(Item(QStringLiteral("TBPoint")), &QAction::triggered, this,
            [this, mode] { mode(Item(QStringLiteral("TBContour"))->isChecked()); });
    connect(Item(QStringLiteral("mmModeContourItem")), &QAction::triggered, this,
            [mode] { mode(true); });
    connect(Item(QStringLiteral("mmModePointItem")), &QAction::triggered, this,
            [mode] { mode(false); });
    // Both buttons pass TBShowAllPoints' checked state, so TBShowOnPoints only matters through its
    // effect on that button.
    for (const char* name : {"TBShowAllPoints", "TBShowOnPoints"})
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, [this] {
            if (TDocumentWindow* active = ActiveDocument())
                active->SetShowAllPoints(Item(QStringLiteral("TBShowAllPoints"))->isChecked());
        });
    connect(Item(QStringLiteral("TBShowBearings")), &QAction::triggered, this, [this] {
        if (TDocumentWindow* active = ActiveDocument())
            active->Redraw();
    });

    // Zoom. The buttons are on only while an editor is active; the zoom box
    // shows its zoom through the menu rules.
    connect(Item(QStringLiteral("TBZoomIn")), &QAction::triggered, this, [this] {
        TDocumentWindow* active = ActiveDocument();
        if (!active)
            return;
        // The checked state is read after the toggle: checking arms the zoom tool, while
        // unchecking zooms in one step at once, doubling the zoom (4 becomes 8).
        if (Item(QStringLiteral("TBZoomIn"))->isChecked()) {
            active->RunCommand(TEditorCommand::ArmZoomTool);
        } else {
            active->SetZoom(active->State().editor.zoom * 2);
            UpdateMenuItems();
        }
    });
    connect(Item(QStringLiteral("TBZoomOut")), &QAction::triggered, this, [this] {
        // Unchecks TBZoomIn first, so an armed zoom tool is dropped; the zoom is then halved (8
        // becomes 4).
        ResetZoomInButton();
        if (TDocumentWindow* active = ActiveDocument()) {
            active->SetZoom(active->State().editor.zoom / 2);
            UpdateMenuItems();
        }
    });
    connect(Item(QStringLiteral("TBCenter")), &QAction::triggered, this, [this] {
        ResetZoomInButton();
        RunEditorCommand(TEditorCommand::ZoomToFit);
    });
    // Without this filter, eventFilter never sees the zoom box's focus and key events.
    zoomBox_->installEventFilter(this);
}

void TQLRMainForm::ResetZoomInButton() {
    Item(QStringLiteral("TBZoomIn"))->setChecked(false);
    // The zoom box and the point display buttons come from the active editor.
    UpdateMenuItems();
}

void TQLRMainForm::ZoomBoxEntered() {
    // Taken when the box gains focus, so a bad entry can be undone on leaving.
    lastZoomText_ = zoomBox_->text().left(kZoomTextLength);
}

void TQLRMainForm::ZoomBoxLeft() {
    // Focus-out events can still arrive while the application shuts down; touching the box then is
    // skipped.
    if (QCoreApplication::closingDown())
        return;
    if (!ZoomNumber(zoomBox_->text()))
        zoomBox_->setText(lastZoomText_);
    lastZoomText_ = zoomBox_->text().left(kZoomTextLength);
}

void TQLRMainForm::ZoomBoxReturn() {
    if (const std::optional<double> number = ZoomNumber(zoomBox_->text())) {
        if (TDocumentWindow* active = ActiveDocument()) {
            // Moving focus away makes the box receive a focus-out, which runs ZoomBoxLeft with the
            // now valid text.
            toolbarDrawing_->setFocus();
            // The typed number is scaled by 10 before SetZoom: entering 150 gives SetZoom(1500).
            // With no active document nothing is applied, yet the typed text still becomes the
            // fallback below.
            active->SetZoom(*number * 10);
        }
    } else {
        zoomBox_->setText(lastZoomText_);
    }
    lastZoomText_ = zoomBox_->text().left(kZoomTextLength);
}

bool TQLRMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == zoomBox_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ZoomBoxEntered();
            break;
        case QEvent::FocusOut:
            ZoomBoxLeft();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ZoomBoxReturn();
                // Returning true consumes Return and Enter so the line edit does not handle them
                // as well; every other event goes on to the base class.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
