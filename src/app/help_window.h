#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The program's help: HTML pages built into the program, a contents list and
// a search over the pages' text.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one help window of the program, created on first use.
    static THelpWindow* Instance(QWidget* parent);

    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows a page by file name ("overview.html"); the contents for an empty name.
    void ShowPage(const QString& page);
    // Shows the search with a keyword filled in.
    void ShowSearch(const QString& keyword);
    // The pages whose text contains every word of the query (all pages for none).
    QStringList Search(const QString& query) const;
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return browser_; }

    // Every page: file name and title, in contents order.
    struct TPage {
        QString file;
        QString title;
    };
    static const QList<TPage>& Pages();

private:
    void RunSearch();

    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QListWidget* results_ = nullptr;
};
