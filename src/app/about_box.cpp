#include "app/about_box.h"

#include "platform/version_info.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>
#include <unistd.h>

namespace {

// The product name in bold, over a light copy one pixel right and down.
class TProductName : public QWidget {
public:
    // The font is enlarged 1.6 times before it is measured. The minimum size adds 2 pixels on each
    // axis to hold the copy that is drawn one pixel right and down.
    TProductName(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.6);
        setFont(f);
        setObjectName(QStringLiteral("ProductName"));
        const QFontMetrics m(f);
        setMinimumSize(m.horizontalAdvance(text_) + 2, m.height() + 2);
    }
    QString Text() const { return text_; }

protected:
    // The light copy is drawn first so the black text lands on top of it. The baseline is the
    // font's ascent, so the text's top sits at y 0.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int baseline = QFontMetrics(font()).ascent();
        p.setPen(palette().color(QPalette::Light));
        p.drawText(1, baseline + 1, text_);
        p.setPen(Qt::black);
        p.drawText(0, baseline, text_);
    }

private:
    QString text_;
};

} // namespace

QString TAboutBox::SystemText() {
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return kernel + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(" (") +
           QSysInfo::prettyProductName() + QLatin1Char(')');
}

uint64_t TAboutBox::PhysicalMemoryKilobytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell. Either non-positive value returns 0, which the
    // constructor shows as "unknown".
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // The product is taken in 64 bits before dividing. For example, 262144 pages of 4096 bytes
    // gives 1048576 KB.
    return uint64_t(pages) * uint64_t(pageSize) / 1024;
}

QString TAboutBox::FormatKilobytes(uint64_t kilobytes) {
    QString digits = QString::number(kilobytes);
    // Commas go in every three digits counting from the right, stopping before index 0. "1048576"
    // gets one at 4, then at 1, giving "1,048,576"; three digits or fewer get none.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits + QStringLiteral(" KB");
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    const qlr::VersionInfo& info = qlr::ProgramVersionInfo();
    const QString product = QString::fromStdString(info.ProductName);
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About ") + product);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // When the application has no window icon, the style's standard computer icon stands in.
    const QIcon appIcon = QApplication::windowIcon().isNull()
                              ? style()->standardIcon(QStyle::SP_ComputerIcon)
                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(32, 32));

    version_ = new QLabel(QStringLiteral("Version ") + QString::fromStdString(info.ProductVersion) +
                              QStringLiteral(" (build ") +
                              QString::fromStdString(info.FileVersion) + QLatin1Char(')'),
                          this);
    version_->setObjectName(QStringLiteral("Version"));
    copyright_ = new QLabel(QString::fromStdString(info.LegalCopyright) + QLatin1Char(' ') +
                                QString::fromStdString(info.CompanyName),
                            this);
    copyright_->setObjectName(QStringLiteral("Copyright"));
    system_ = new QLabel(SystemText(), this);
    system_->setObjectName(QStringLiteral("OSVersion"));
    auto* memoryCaption = new QLabel(QStringLiteral("Physical Memory available to Linux:"), this);
    const uint64_t kilobytes = PhysicalMemoryKilobytes();
    memory_ = new QLabel(kilobytes ? FormatKilobytes(kilobytes) : QStringLiteral("unknown"), this);
    memory_->setObjectName(QStringLiteral("PhysMem"));
    memory_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text keeps version strings and system names from being read as rich text.
    for (QLabel* l : {version_, copyright_, system_, memory_})
        l->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout;
    // The icon spans rows 0 and 1 in column 0. The text rows span columns 1 and 2; only the memory
    // row splits caption and value.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new TProductName(product, this), 0, 1, 1, 2);
    grid->addWidget(version_, 1, 1, 1, 2);
    grid->addWidget(copyright_, 2, 1, 1, 2);
    grid->addWidget(system_, 3, 1, 1, 2);
    grid->addWidget(memoryCaption, 4, 1);
    grid->addWidget(memory_, 4, 2);
    // Column 1 takes all extra width, so the value in column 2 stays at its natural width,
    // right-aligned.
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // This runs after every widget is in the layout, so the size hint covers them all; afterwards
    // the dialog cannot be resized.
    setFixedSize(sizeHint());
}

QString TAboutBox::VersionText() const {
    return version_->text();
}
QString TAboutBox::CopyrightText() const {
    return copyright_->text();
}
QString TAboutBox::MemoryText() const {
    return memory_->text();
}
