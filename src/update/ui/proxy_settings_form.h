#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Proxy Settings": edits the run's proxy values; OK makes them current
// (they are stored when the program ends), Cancel changes nothing. A user
// name and password typed into the server address are kept for this run only.
class TEditProxySettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditProxySettingsForm(QWidget* parent = nullptr);

    QCheckBox* ProxyUseBox() const { return cbProxyUse_; }
    QLineEdit* ProxyServerEdit() const { return edProxyServer_; }
    QSpinBox* ProxyPortEdit() const { return seProxyPort_; }
    QPushButton* LoadButton() const { return btnLoad_; }

    // Fills the controls from the desktop's proxy settings.
    void LoadSystemClick();

    void accept() override;

private:
    QCheckBox* cbProxyUse_ = nullptr;
    QLineEdit* edProxyServer_ = nullptr;
    QSpinBox* seProxyPort_ = nullptr;
    QPushButton* btnLoad_ = nullptr;
};
