#include "app/glyph_editor.h"
#include "app/main_window.h"
#include "app/transform_tool_window.h"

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

constexpr int kZoomTextLength = 20;

std::optional<double> ZoomNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void TQLRMainForm::ConnectEditorCommands() {
    const auto run = [this](const char* item, TEditorCommand command) {
        connect(Item(QString::fromLatin1(item)), &QAction::triggered, this, [this, command] {
            if (TGlyphEditor* editor = ActiveEditor())
                editor->RunCommand(command);
        });
    };
    run("ContoursNewUserDefinedItem", TEditorCommand::NewUserDefinedContour);
    run("ContoursChangeDirectionItem", TEditorCommand::ChangeDirection);
    run("PointsAddItem", TEditorCommand::AddPoints);
    run("PointsDeleteItem", TEditorCommand::DeletePoints);
    run("PointsOnCurveItem", TEditorCommand::PointsOnCurve);
    run("PointsOffCurveItem", TEditorCommand::PointsOffCurve);

    const TEditorCommand applies[] = {TEditorCommand::ApplyPosition, TEditorCommand::ApplyRotation,
                                      TEditorCommand::ApplyScale,    TEditorCommand::ApplyMirror,
                                      TEditorCommand::ApplySize,     TEditorCommand::ApplySkew};
    for (int page = 0; page < 6; ++page)
        connect(transformWindow_->ApplyButton(page), &QPushButton::clicked, this,
                [this, command = applies[page]] {
                    if (TGlyphEditor* editor = ActiveEditor())
                        editor->RunCommand(command);
                });
    const std::pair<const char*, TEditorCommand> newContour[] = {
        {"ToolbarButton972", TEditorCommand::NewContourApply},
        {"ToolbarButton973", TEditorCommand::NewContourBack},
        {"ToolbarButton971", TEditorCommand::NewContourCancel}};
    for (const auto& [name, command] : newContour)
        connect(newContourWindow_->findChild<QPushButton*>(QString::fromLatin1(name)),
                &QPushButton::clicked, this, [this, command] {
                    if (TGlyphEditor* editor = ActiveEditor())
                        editor->RunCommand(command);
                });

    // Modes and point display.
    const auto mode = [this](bool contour) {
        if (TGlyphEditor* editor = ActiveEditor())
            editor->SetEditMode(contour);
        UpdateMenuItems();
    };
    connect(Item(QStringLiteral("TBContour")), &QAction::triggered, this,
            [this, mode] { mode(Item(QStringLiteral("TBContour"))->isChecked()); });
    connect(Item(QStringLiteral("TBPoint")), &QAction::triggered, this,
            [this, mode] { mode(Item(QStringLiteral("TBContour"))->isChecked()); });
    connect(Item(QStringLiteral("mmModeContourItem")), &QAction::triggered, this,
            [mode] { mode(true); });
    connect(Item(QStringLiteral("mmModePointItem")), &QAction::triggered, this,
            [mode] { mode(false); });
    for (const char* name : {"TBShowAllPoints", "TBShowOnPoints"})
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, [this] {
            if (TGlyphEditor* editor = ActiveEditor())
                editor->SetShowAllPoints(Item(QStringLiteral("TBShowAllPoints"))->isChecked());
        });
    connect(Item(QStringLiteral("TBShowBearings")), &QAction::triggered, this, [this] {
        if (TGlyphEditor* editor = ActiveEditor())
            editor->RedrawGlyph();
    });

    // Zoom.
    connect(Item(QStringLiteral("TBZoomIn")), &QAction::triggered, this, [this] {
        TGlyphEditor* editor = ActiveEditor();
        if (!editor)
            return;
        if (Item(QStringLiteral("TBZoomIn"))->isChecked()) {
            editor->RunCommand(TEditorCommand::ArmZoomTool);
        } else {
            editor->SetZoom(editor->Zoom() * 2);
            ShowEditorZoom(*editor);
        }
    });
    connect(Item(QStringLiteral("TBZoomOut")), &QAction::triggered, this, [this] {
        ResetZoomInButton();
        if (TGlyphEditor* editor = ActiveEditor()) {
            editor->SetZoom(editor->Zoom() / 2);
            ShowEditorZoom(*editor);
        }
    });
    connect(Item(QStringLiteral("TBCenter")), &QAction::triggered, this, [this] {
        ResetZoomInButton();
        if (TGlyphEditor* editor = ActiveEditor())
            editor->RunCommand(TEditorCommand::ZoomToFit);
    });
    zoomBox_->installEventFilter(this);
}

void TQLRMainForm::ShowEditorZoom(TGlyphEditor& editor) {
    zoomBox_->setText(QString::number(editor.Zoom() / 10.0, 'f', 2));
}

void TQLRMainForm::ResetZoomInButton() {
    Item(QStringLiteral("TBZoomIn"))->setChecked(false);
    if (TGlyphEditor* editor = ActiveEditor()) {
        ShowEditorZoom(*editor);
        Item(QStringLiteral("TBShowAllPoints"))->setChecked(editor->ShowAllPoints());
        Item(QStringLiteral("TBShowOnPoints"))->setChecked(!editor->ShowAllPoints());
    }
}

void TQLRMainForm::ZoomBoxEntered() {
    lastZoomText_ = zoomBox_->text().left(kZoomTextLength);
}

void TQLRMainForm::ZoomBoxLeft() {
    if (QCoreApplication::closingDown())
        return;
    if (!ZoomNumber(zoomBox_->text()))
        zoomBox_->setText(lastZoomText_);
    lastZoomText_ = zoomBox_->text().left(kZoomTextLength);
}

void TQLRMainForm::ZoomBoxReturn() {
    if (const std::optional<double> number = ZoomNumber(zoomBox_->text())) {
        if (TGlyphEditor* editor = ActiveEditor()) {
            toolbarDrawing_->setFocus();
            editor->SetZoom(*number * 10);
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
