/*
 * Connects a QWidget's geometry to the placement text kept in the settings store. Saving reads the
 * widget's current state and formats it, and loading parses the stored text and applies it. The
 * text format itself belongs to FormatWindowPlacement and ParseWindowPlacement.
 */
#include "platform/qt/window_placement_qt.h"

#include "platform/window_placement.h"

#include <QCoreApplication>
#include <QWidget>

bool SaveWindowPlacement(const QWidget& form, qlr::SettingsStore& store, std::string_view key,
                         std::string_view name, bool maximisedAllowed) {
    qlr::WindowPlacement placement;
    placement.visible = form.isVisible();
    placement.maximised = form.isMaximized();
    placement.left = form.x();
    placement.top = form.y();
    placement.width = form.width();
    placement.height = form.height();
    return store.WriteSettingString(key, name,
                                    qlr::FormatWindowPlacement(placement, maximisedAllowed));
}

void LoadWindowPlacement(QWidget& form, qlr::SettingsStore& store, std::string_view key,
                         std::string_view name, bool maximisedAllowed) {
    std::string text;
    std::optional<qlr::StoredWindowPlacement> stored;
    if (store.ReadSettingString(key, name, text))
        stored = qlr::ParseWindowPlacement(text, maximisedAllowed);
    // A placement that cannot be read must not leave the window invisible.
    if (!stored || !stored->visible) {
        form.show();
        QCoreApplication::processEvents();
        return;
    }
    // Maximising only adds the flag and keeps the other window state flags. Otherwise each stored
    // field that is missing keeps the form's current value.
    if (stored->maximise) {
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
    } else {
        form.move(stored->left.value_or(form.x()), stored->top.value_or(form.y()));
        form.resize(stored->width.value_or(form.width()), stored->height.value_or(form.height()));
    }
    form.setVisible(*stored->visible != 0);
    // Processing events lets the move, resize and show take effect before the caller goes on.
    QCoreApplication::processEvents();
}
