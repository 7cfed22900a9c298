#pragma once

#include "glyphedit/editor_host.h"

#include <QObject>
#include <QPointer>

class TGlyphEditForm;
class TQLRMainForm;

// The main window as the glyph editors' host: the grid and bearing buttons
// they paint with, the status bar they write, the menus that follow them, the
// "Zoom in" button, the zoom box and the two tool windows ("Transform" and
// "New Contour") they drive.
class TMainEditorHost : public QObject, public TEditorHost {
    Q_OBJECT
public:
    explicit TMainEditorHost(TQLRMainForm& mainForm);
    ~TMainEditorHost() override;

    int GridDistance() const override;
    bool ShowBearings() const override;
    void ShowStatus(const QString& position, const QString& text) override;
    void EditorCommandsChanged(TGlyphEditForm& editor) override;
    void EditorToolStateChanged(TGlyphEditForm& editor, uint8_t from, uint8_t to) override;
    void EditorZoomChanged(TGlyphEditForm& editor) override;
    TTransformInputs TransformInputs() const override;
    void ShowTransformState(TGlyphEditForm& editor,
                            const qlr::TTransformToolbarState& state) override;
    void EditorClosing(TGlyphEditForm& editor, bool glyphMadeEmpty) override;

    // The editor building a contour, whose "New Contour" window shows.
    TGlyphEditForm* BuildingEditor() const;

protected:
    // The mouse over the "New Contour" buttons shows the contour closed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsActive(const TGlyphEditForm& editor) const;

    TQLRMainForm& mainForm_;
    QPointer<TGlyphEditForm> building_;
};
