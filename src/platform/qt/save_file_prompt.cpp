#include "platform/qt/save_file_prompt.h"

#include "platform/save_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>

namespace {

// "Font files|*.ttf" (description|patterns) as a Qt filter: "Font files (*.ttf)".
QString QtFilter(const std::string& filter) {
    const QString text = QString::fromStdString(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return text;
    return text.left(bar) + QStringLiteral(" (") + text.mid(bar + 1).replace(';', ' ') +
           QLatin1Char(')');
}

} // namespace

void InstallSaveFileNamePrompt() {
    qlr::SetSaveFileNamePrompt([](const std::string& filter, std::string& fileName) {
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save As"),
                           QString::fromStdString(fileName), QtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // "*.ttf": a name typed without extension gets it, and the question
        // about overwriting is asked for the name the file is really saved under.
        const QString pattern = QString::fromStdString(filter).section(QLatin1Char('|'), 1);
        if (pattern.startsWith(QLatin1String("*.")) && !pattern.contains(QLatin1Char(';')))
            dialog.setDefaultSuffix(pattern.mid(2));
        dialog.selectFile(QString::fromStdString(fileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        fileName = dialog.selectedFiles().first().toStdString();
        return true;
    });
}
