/*
 * Loads tip lines from a file and shows them one at a time in a dialog that also stores whether it
 * appears at start. TTipList::FromFile splits the text into lines, ProgramTips picks the file in
 * the data folder or the built-in resource, and Next cycles through the lines. The form calls Next
 * once while it is built and again for each "Next tip" press. However the dialog closes, done
 * writes the check box to both the in-memory settings and the settings store.
 */
#include "app/tip_of_the_day.h"

#include "platform/qt/program_settings.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A file that cannot be opened gives an empty list, and the form then shows no tip at all.
TTipList TTipList::FromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    // Tips are short; a file of absurd size is not read further than this.
    constexpr qint64 kMaxBytes = 1 << 20;
    // Only the first 1 MiB is read; any text beyond it is dropped, and the last line kept may be
    // cut short.
    const QString text = QString::fromUtf8(file.read(kMaxBytes));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString tip = line;
        // A line that still ends in a carriage return loses it, so files with CRLF line ends give
        // the same tips.
        if (tip.endsWith(QLatin1Char('\r')))
            tip.chop(1);
        lines << tip;
    }
    // A final newline leaves one empty element after the split, and only that one is dropped:
    // "a\nb\n" gives the two tips "a" and "b", while empty lines in the middle stay as empty tips.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return TTipList(lines);
}

TTipList TTipList::ProgramTips() {
    // The data-folder file wins whenever it exists, even when it cannot be opened; in that case
    // FromFile returns an empty list and the built-in copy is not tried.
    const QString shipped = ProgramDataFolder() + QStringLiteral("/qlr.tip");
    if (QFile::exists(shipped))
        return FromFile(shipped);
    return FromFile(QStringLiteral(":/tips/qlr.tip"));
}

QString TTipList::Next() {
    if (tips_.isEmpty())
        return {};
    // The index moves on before the read, starting from 0: with three tips the calls give indices
    // 1, 2, 0, 1, and with a single tip (0 + 1) % 1 stays at 0.
    index_ = (index_ + 1) % int(tips_.size());
    return tips_[index_];
}

TTipOfTheDayForm::TTipOfTheDayForm(TTipList tips, QWidget* parent)
    : QDialog(parent), tips_(std::move(tips)) {
    setObjectName(QStringLiteral("TipOfTheDayForm"));
    setWindowTitle(QStringLiteral("Tip of the day"));

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    auto* heading = new QLabel(QStringLiteral("Did you know..."), panel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    tipText_ = new QLabel(panel);
    tipText_->setObjectName(QStringLiteral("TipText"));
    tipText_->setWordWrap(true);
    tipText_->setTextFormat(Qt::PlainText);
    tipText_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    tipText_->setMinimumSize(360, 110);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(heading);
    panelLayout->addWidget(tipText_, 1);

    cbShowOnStartup_ =
        new QCheckBox(QStringLiteral("&Show this screen next time you start the Quillara"), this);
    cbShowOnStartup_->setObjectName(QStringLiteral("cbShowOnStartup"));
    // Any nonzero ShowOnStartup counts as checked.
    cbShowOnStartup_->setChecked(qlr::CurrentSettings().ShowOnStartup != 0);

    btnNextTip_ = new QPushButton(QStringLiteral("&Next tip"), this);
    btnNewVersion_ = new QPushButton(QStringLiteral("New &Version..."), this);
    auto* btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setDefault(true);
    connect(btnNextTip_, &QPushButton::clicked, this, &TTipOfTheDayForm::ShowNextTip);
    // Accepting with Choice::NewVersion lets the caller tell this apart from Close, which rejects
    // and leaves Choice::None.
    connect(btnNewVersion_, &QPushButton::clicked, this, [this] {
        choice_ = Choice::NewVersion;
        accept();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbShowOnStartup_, 1);
    buttons->addWidget(btnNextTip_);
    buttons->addWidget(btnNewVersion_);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    // The dialog is fixed to its layout's size hint, but never smaller than 560 by 240.
    setFixedSize(sizeHint().expandedTo(QSize(560, 240)));

    // The first tip shown is therefore the list's second line, unless the list has only one line.
    ShowNextTip();
}

QString TTipOfTheDayForm::CurrentTip() const {
    return tipText_->text();
}

void TTipOfTheDayForm::ShowNextTip() {
    // With an empty list Next is not called, and the label stays blank.
    if (!tips_.Empty())
        tipText_->setText(tips_.Next());
}

// accept and reject both end here, so the check box is saved however the dialog closes; it is
// stored as 0 or 1.
void TTipOfTheDayForm::done(int result) {
    const int show = cbShowOnStartup_->isChecked() ? 1 : 0;
    qlr::CurrentSettings().ShowOnStartup = show;
    qlr::CurrentSettingsStore().WriteSettingInt(qlr::SettingKeys::TipOfTheDay, "ShowOnStartup",
                                                show);
    QDialog::done(result);
}
