#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QListWidget;

// A check list of the bits of some 32-bit OS/2 range words: item i stands for
// bit i mod 32 of word i div 32. The words come back changed only after OK.
class TRangeBitsForm : public QDialog {
    Q_OBJECT
public:
    QListWidget* List() const { return clbRanges_; }

protected:
    TRangeBitsForm(const QString& objectName, const QString& title, const QStringList& names,
                   std::vector<uint32_t> words, QWidget* parent);
    std::vector<uint32_t> CheckedWords() const;

private:
    QListWidget* clbRanges_ = nullptr;
};

// "Unicode Range Settings": the 128 bits of ulUnicodeRange1 to 4, named for
// the table's OS/2 version.
class TUnicodeRangeForm : public TRangeBitsForm {
    Q_OBJECT
public:
    TUnicodeRangeForm(const std::array<uint32_t, 4>& words, uint16_t os2Version,
                      QWidget* parent = nullptr);
    std::array<uint32_t, 4> Words() const;
};

// "Code Page Range Settings": the 64 bits of ulCodePageRange1 and 2.
class TCodePageRangeForm : public TRangeBitsForm {
    Q_OBJECT
public:
    explicit TCodePageRangeForm(const std::array<uint32_t, 2>& words, QWidget* parent = nullptr);
    std::array<uint32_t, 2> Words() const;
};
