#pragma once

#include "platform/system_proxy.h"

#include <QNetworkProxy>
#include <QUrl>

// The desktop's proxy for plain HTTP: the environment's http_proxy (or
// HTTP_PROXY) first, else what Qt reports for the desktop (its system proxy
// query). A user name and password found on the way are kept in memory for
// this run only, for the proxy host they came with; they never reach the
// settings.
qlr::SystemProxy ReadDesktopProxy(const QUrl& target = QUrl(QStringLiteral("http://example.com/")));

// Remembers credentials typed into a proxy address for this run; ignored
// when the address carries none.
void RememberProxyCredentials(const QString& host, const QString& user, const QString& password);
void ForgetProxyCredentials();

// The proxy the update check uses with the current settings: the stored
// server and port when "ProxyUse" is on (with the run's credentials for that
// host), else no proxy at all.
QNetworkProxy UpdateCheckProxy();

// A proxy server as typed by the user ("host", "host:3128",
// "http://user:secret@host:3128/") reduced to a host, the port it names (or
// `port` unchanged) and, remembered for the run, its credentials.
void SplitProxyServerText(const QString& text, QString& host, int& port);
