/*
 * Builds a checkable list with one item per bit name and maps the checks to and from 32-bit range
 * words through RangeBit and SetRangeBit. The two subclasses supply only the names, the title and
 * the words: 128 Unicode range bits in four words, and 64 code page bits in two. Callers read
 * Words() after exec, because the dialog itself writes nothing back.
 */
#include "dialogs/range_dialogs.h"

#include "dialogs/dialog_help.h"
#include "dialogs/range_names.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The names depend on the OS/2 version, since some bits changed meaning in version 4.
QStringList UnicodeNames(uint16_t version) {
    QStringList names;
    for (int bit = 0; bit < 128; ++bit)
        names << UnicodeRangeName(bit, version);
    return names;
}

QStringList CodePageNames() {
    QStringList names;
    for (int bit = 0; bit < 64; ++bit)
        names << CodePageName(bit);
    return names;
}

} // namespace

TRangeBitsForm::TRangeBitsForm(const QString& objectName, const QString& title,
                               const QStringList& names, std::vector<uint32_t> words,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    clbRanges_ = new QListWidget(this);
    clbRanges_->setObjectName(QStringLiteral("clbRanges"));
    clbRanges_->setUniformItemSizes(true);
    for (int bit = 0; bit < names.size(); ++bit) {
        auto* item = new QListWidgetItem(names[bit], clbRanges_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A bit whose word is missing from words shows unchecked, so fewer words than names never
        // reads past the vector.
        const bool set = size_t(bit / 32) < words.size() && RangeBit(words.data(), bit);
        item->setCheckState(set ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("font-header-metrics.html"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clbRanges_);
    layout->addWidget(buttons);
    resize(380, 420);
}

std::vector<uint32_t> TRangeBitsForm::CheckedWords() const {
    // The item count is rounded up to whole words: 128 items give 4 words, 64 give 2, and 33 would
    // give 2.
    std::vector<uint32_t> words(size_t((clbRanges_->count() + 31) / 32), 0);
    for (int bit = 0; bit < clbRanges_->count(); ++bit)
        SetRangeBit(words.data(), bit, clbRanges_->item(bit)->checkState() == Qt::Checked);
    return words;
}

TUnicodeRangeForm::TUnicodeRangeForm(const std::array<uint32_t, 4>& words, uint16_t os2Version,
                                     QWidget* parent)
    : TRangeBitsForm(QStringLiteral("UnicodeRangeForm"), QStringLiteral("Unicode Range Settings"),
                     UnicodeNames(os2Version), {words.begin(), words.end()}, parent) {}

std::array<uint32_t, 4> TUnicodeRangeForm::Words() const {
    const std::vector<uint32_t> w = CheckedWords();
    // CheckedWords has four words here because UnicodeNames always yields 128 items.
    return {w[0], w[1], w[2], w[3]};
}

TCodePageRangeForm::TCodePageRangeForm(const std::array<uint32_t, 2>& words, QWidget* parent)
    : TRangeBitsForm(QStringLiteral("CodePageRangeForm"),
                     QStringLiteral("Code Page Range Settings"), CodePageNames(),
                     {words.begin(), words.end()}, parent) {}

std::array<uint32_t, 2> TCodePageRangeForm::Words() const {
    const std::vector<uint32_t> w = CheckedWords();
    // Two words, because CodePageNames yields 64 items.
    return {w[0], w[1]};
}
