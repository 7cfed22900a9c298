#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;

// The about box: product, version, copyright, and the system it runs on.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // "Linux " + kernel release + " (" + distribution + ")".
    static QString SystemText();
    // Total physical memory in kilobytes, or 0 when unknown.
    static uint64_t PhysicalMemoryKilobytes();
    // 65044 -> "65,044 KB".
    static QString FormatKilobytes(uint64_t kilobytes);

    QString VersionText() const;
    QString CopyrightText() const;
    QString MemoryText() const;

private:
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* system_ = nullptr;
    QLabel* memory_ = nullptr;
};
