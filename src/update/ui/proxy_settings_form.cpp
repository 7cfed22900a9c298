#include "update/ui/proxy_settings_form.h"

#include "platform/settings.h"
#include "update/ui/desktop_proxy.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

TEditProxySettingsForm::TEditProxySettingsForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Proxy Settings"));
    cbProxyUse_ = new QCheckBox(QStringLiteral("Use Proxy Server"), this);
    cbProxyUse_->setObjectName(QStringLiteral("cbProxyUse"));
    edProxyServer_ = new QLineEdit(this);
    edProxyServer_->setObjectName(QStringLiteral("edProxyServer"));
    edProxyServer_->setMaxLength(120);
    seProxyPort_ = new QSpinBox(this);
    seProxyPort_->setObjectName(QStringLiteral("seProxyPort"));
    // A TCP port number; the stored setting is held to the same range.
    seProxyPort_->setRange(0, 65535);
    btnLoad_ = new QPushButton(QStringLiteral("Load proxy settings from system"), this);
    btnLoad_->setObjectName(QStringLiteral("btnLoadSystem"));
    btnLoad_->setToolTip(QStringLiteral("Get settings from the system."));
    btnLoad_->setStatusTip(btnLoad_->toolTip());
    connect(btnLoad_, &QPushButton::clicked, this, &TEditProxySettingsForm::LoadSystemClick);

    const qlr::Settings& settings = qlr::CurrentSettings();
    cbProxyUse_->setChecked(settings.ProxyUse);
    edProxyServer_->setText(QString::fromStdString(settings.ProxyServer));
    seProxyPort_->setValue(settings.ProxyPort);

    auto* fields = new QFormLayout;
    fields->addRow(cbProxyUse_);
    fields->addRow(QStringLiteral("Proxy Server"), edProxyServer_);
    fields->addRow(QStringLiteral("Proxy Port"), seProxyPort_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TEditProxySettingsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TEditProxySettingsForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(btnLoad_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TEditProxySettingsForm::LoadSystemClick() {
    const qlr::SystemProxy proxy = ReadDesktopProxy();
    cbProxyUse_->setChecked(proxy.use);
    edProxyServer_->setText(QString::fromStdString(proxy.server));
    seProxyPort_->setValue(proxy.port);
}

void TEditProxySettingsForm::accept() {
    QString host;
    int port = seProxyPort_->value();
    SplitProxyServerText(edProxyServer_->text(), host, port);
    qlr::Settings& settings = qlr::CurrentSettings();
    settings.ProxyServer = host.toStdString();
    settings.ProxyPort = std::clamp(port, 0, 65535);
    settings.ProxyUse = cbProxyUse_->isChecked();
    QDialog::accept();
}
