/*
 * Builds the help window: one window that pairs a contents tab and a search tab with a text
 * browser showing HTML pages from a help folder. Pages gives each page's file and title, and the
 * contents list, the search and the result titles all read from it. Search loads each page as
 * plain text and keeps the pages that contain every query word. RunSearch refills the results list
 * from Search each time the search box changes. ShowPage and ShowSearch build their URLs from the
 * same folder that the page text is read from.
 */
#include "app/help_window.h"

#include "platform/qt/program_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The help pages shipped beside the program (an installation or the build
// tree), else the copies compiled in. As a URL prefix and as a file folder.
QString HelpFolder() {
    // The shipped folder is used only when its index.html exists as a file; otherwise the pages
    // come from the compiled-in resources.
    const QString shipped = ProgramDataFolder() + QStringLiteral("/help/");
    if (QFileInfo(shipped + QStringLiteral("index.html")).isFile())
        return shipped;
    return QStringLiteral(":/help/");
}

QString HelpRootUrl() {
    const QString folder = HelpFolder();
    // A resource folder ":/help/" becomes "qrc:/help/", and a disk folder becomes a file URL, so a
    // page name can be appended to either.
    return folder.startsWith(QLatin1Char(':')) ? QStringLiteral("qrc") + folder
                                               : QUrl::fromLocalFile(folder).toString();
}

// Parses the page through QTextDocument so the search matches the visible text, not tag names or
// attributes. A page that cannot be opened yields empty text, which no word matches.
QString PageText(const QString& file) {
    QFile f(HelpFolder() + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText();
}

} // namespace

const QList<THelpWindow::TPage>& THelpWindow::Pages() {
    // Built once, on the first call. This order is the order of the contents list and of the
    // search results.
    static const QList<TPage> pages = {
        {QStringLiteral("index.html"), QStringLiteral("Contents")},
        {QStringLiteral("getting-started.html"), QStringLiteral("Getting started")},
        {QStringLiteral("overview.html"), QStringLiteral("The font overview")},
        {QStringLiteral("glyph-commands.html"), QStringLiteral("Glyph commands")},
        {QStringLiteral("saving.html"), QStringLiteral("Saving and backups")},
        {QStringLiteral("qlr.html"), QStringLiteral("The qlr command-line tool")},
    };
    return pages;
}

THelpWindow* THelpWindow::Instance(QWidget* parent) {
    // QPointer becomes null when the window is destroyed, so the next call builds a new one. The
    // parent is used only when a window is created.
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow(parent);
    return window;
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quillara Help"));
    // Closing only hides the window, so the instance keeps its page and its search.
    setAttribute(Qt::WA_DeleteOnClose, false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links that leave the help open in the system browser, not in this one.
    browser_->setOpenExternalLinks(true);

    auto* tabs = new QTabWidget(this);
    contents_ = new QListWidget(tabs);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    for (const TPage& page : Pages()) {
        auto* item = new QListWidgetItem(page.title, contents_);
        item->setData(Qt::UserRole, page.file);
    }
    // Both activation and a single click open the page; each item keeps its file name under
    // Qt::UserRole.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    tabs->addTab(contents_, QStringLiteral("Contents"));

    auto* searchPage = new QWidget(tabs);
    searchBox_ = new QLineEdit(searchPage);
    searchBox_->setObjectName(QStringLiteral("HelpSearchBox"));
    searchBox_->setPlaceholderText(QStringLiteral("Words to look for"));
    results_ = new QListWidget(searchPage);
    results_->setObjectName(QStringLiteral("HelpSearchResults"));
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(searchBox_);
    searchLayout->addWidget(results_);
    // Every change of the text reruns the search, which reads every page from the help folder
    // again.
    connect(searchBox_, &QLineEdit::textChanged, this, &THelpWindow::RunSearch);
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    tabs->addTab(searchPage, QStringLiteral("Search"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(820, 560);
    // The tabs get 200 pixels and the browser gets the rest of the 820 pixel width set above.
    splitter->setSizes({200, 620});
}

void THelpWindow::ShowPage(const QString& page) {
    const QString file = page.isEmpty() ? QStringLiteral("index.html") : page;
    browser_->setSource(QUrl(HelpRootUrl() + file));
    show();
    raise();
    activateWindow();
}

void THelpWindow::ShowSearch(const QString& keyword) {
    // The Search tab was added second, so it has index 1.
    if (auto* tabs = findChild<QTabWidget*>())
        tabs->setCurrentIndex(1);
    searchBox_->setText(keyword);
    RunSearch();
    // A browser that has not shown a page yet gets the contents page, so the window does not open
    // blank beside the results.
    if (browser_->source().isEmpty())
        browser_->setSource(QUrl(HelpRootUrl() + QStringLiteral("index.html")));
    show();
    raise();
    activateWindow();
    searchBox_->setFocus();
}

QString THelpWindow::CurrentPage() const {
    return browser_->source().fileName();
}

QStringList THelpWindow::Search(const QString& query) const {
    // Runs of whitespace split the query and empty parts are dropped, so "  glyph   copy " gives
    // two words. A blank query gives no words, so every page matches.
    const QStringList words =
        query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList found;
    for (const TPage& page : Pages()) {
        const QString text = PageText(page.file);
        bool all = true;
        for (const QString& w : words)
            all = all && text.contains(w, Qt::CaseInsensitive);
        if (all)
            found << page.file;
    }
    return found;
}

void THelpWindow::RunSearch() {
    results_->clear();
    for (const QString& file : Search(searchBox_->text())) {
        QString title = file;
        // The title comes from the page list, matched by file name.
        for (const TPage& page : Pages())
            if (page.file == file)
                title = page.title;
        auto* item = new QListWidgetItem(title, results_);
        item->setData(Qt::UserRole, file);
    }
}
