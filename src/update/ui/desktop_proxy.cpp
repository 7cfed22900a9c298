#include "update/ui/desktop_proxy.h"

#include "platform/settings.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QString>
#include <QUrl>

namespace {

struct Credentials {
    QString host;
    QString user;
    QString password;
};

Credentials& RunCredentials() {
    static Credentials credentials;
    return credentials;
}

// The credentials of an address that carries them ("user:secret@host").
void RememberFrom(const QString& address) {
    if (!address.contains(QLatin1Char('@')))
        return;
    QString text = address.trimmed();
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.host().isEmpty())
        RememberProxyCredentials(url.host(), url.userName(), url.password());
}

} // namespace

void RememberProxyCredentials(const QString& host, const QString& user, const QString& password) {
    if (user.isEmpty() && password.isEmpty())
        return;
    RunCredentials() = {host, user, password};
}

void ForgetProxyCredentials() {
    RunCredentials() = {};
}

qlr::SystemProxy ReadDesktopProxy(const QUrl& target) {
    qlr::SystemProxy proxy = qlr::ReadSystemProxy();
    if (!proxy.server.empty()) {
        for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
            const QString value = qEnvironmentVariable(name);
            if (!value.isEmpty()) {
                RememberFrom(value);
                break;
            }
        }
        return proxy;
    }
    const QList<QNetworkProxy> found =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(target));
    for (const QNetworkProxy& p : found) {
        if (p.type() != QNetworkProxy::HttpProxy || p.hostName().isEmpty())
            continue;
        proxy.server = p.hostName().toStdString();
        proxy.port = p.port() > 0 ? p.port() : 80;
        proxy.use = true;
        RememberProxyCredentials(p.hostName(), p.user(), p.password());
        break;
    }
    return proxy;
}

QNetworkProxy UpdateCheckProxy() {
    const qlr::Settings& settings = qlr::CurrentSettings();
    if (!settings.ProxyUse || settings.ProxyServer.empty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QString host = QString::fromStdString(settings.ProxyServer);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(settings.ProxyPort));
    const Credentials& credentials = RunCredentials();
    if (credentials.host.compare(host, Qt::CaseInsensitive) == 0) {
        proxy.setUser(credentials.user);
        proxy.setPassword(credentials.password);
    }
    return proxy;
}

void SplitProxyServerText(const QString& text, QString& host, int& port) {
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(QLatin1Char(':')) && !trimmed.contains(QLatin1Char('@'))) {
        host = trimmed;
        return;
    }
    const qlr::SystemProxy parsed = qlr::ParseProxyUrl(trimmed.toStdString());
    host = QString::fromStdString(parsed.server);
    // A port written into the address wins over the port field.
    if (parsed.port != 80)
        port = parsed.port;
    RememberFrom(trimmed);
}
