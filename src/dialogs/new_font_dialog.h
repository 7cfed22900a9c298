#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

// "New TrueType Font": the template a new font starts from, the built-in
// "Unicode" and "Symbol" or a ".ttf" file of a templates folder.
class TNewTrueTypeFontForm : public QDialog {
    Q_OBJECT
public:
    enum class TChoice { Unicode = 1, Symbol = 2, File = 3 };

    struct TTemplateFile {
        QString caption;  // the file's name
        QString path;     // the full path
        QString iconPath; // the ".ico" of the same base name, or empty
    };

    // The folders searched: the shipped "templates" folder and the user's own.
    static QStringList TemplateFolders();
    // The ".ttf" files of the folders (a name found twice is listed once,
    // from the first folder).
    static QList<TTemplateFile> ListTemplates(const QStringList& folders);

    explicit TNewTrueTypeFontForm(QWidget* parent = nullptr,
                                  const QStringList& folders = TemplateFolders());

    QListWidget* List() const { return list_; }
    QPushButton* OkButton() const { return ok_; }
    TChoice Choice() const { return choice_; }
    // The template file for TChoice::File.
    QString TemplateFile() const { return templateFile_; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    TChoice choice_ = TChoice::Unicode;
    QString templateFile_;
};
