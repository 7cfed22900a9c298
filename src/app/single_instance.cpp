#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace single_instance {

namespace {
// A client that connects but never completes its message is dropped after this.
constexpr int kReadTimeoutMs = 5000;
constexpr const char* kSocketName = "quillara-2.0.instance";
constexpr const char* kLockName = "quillara-2.0.lock";

// Cuts UTF-8 text to at most max bytes without splitting a character.
QByteArray CutUtf8(QByteArray text, int max) {
    if (text.size() <= max)
        return text;
    int end = max;
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    text.truncate(end);
    return text;
}
} // namespace

QString RuntimeFolder() {
    // Qt's runtime location is $XDG_RUNTIME_DIR, or a folder of its own that it
    // creates private to the user (mode 0700) when that is not set.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SocketPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kSocketName));
}

QString LockPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kLockName));
}

QByteArray EncodeMessage(const QString& path) {
    QByteArray message(kMessageSize, '\0');
    qToLittleEndian<int32_t>(kMarker, message.data());
    const QByteArray name = CutUtf8(path.toUtf8(), kBufferSize - 1);
    message[4] = char(uint8_t(name.size()));
    std::copy(name.begin(), name.end(), message.begin() + 5);
    return message;
}

QString TMessage::Path() const {
    if (buffer.size() != kBufferSize)
        return {};
    const int length = uint8_t(buffer[0]);
    return QString::fromUtf8(buffer.constData() + 1, length);
}

std::optional<TMessage> DecodeMessage(const QByteArray& bytes) {
    if (bytes.size() != kMessageSize)
        return std::nullopt;
    TMessage m;
    m.marker = qFromLittleEndian<int32_t>(bytes.constData());
    m.buffer = bytes.mid(4);
    return m;
}

bool SendFileName(const QString& socketPath, const QString& path, int attempts, int intervalMs) {
    const QByteArray message = EncodeMessage(path);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(uint64_t(intervalMs));
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(intervalMs))
            continue;
        socket.write(message);
        bool sent = socket.waitForBytesWritten(kReadTimeoutMs);
        // The receiver closes the connection once it has taken the message.
        if (sent && socket.state() == QLocalSocket::ConnectedState)
            socket.waitForDisconnected(kReadTimeoutMs);
        return sent;
    }
    return false;
}

TInstanceServer::TInstanceServer(const QString& folder, QObject* parent)
    : QObject(parent), socketPath_(single_instance::SocketPath(folder)),
      lock_(single_instance::LockPath(folder)) {}

TInstanceServer::~TInstanceServer() {
    if (server_)
        server_->close();
    if (claimed_)
        lock_.unlock();
}

bool TInstanceServer::Claim() {
    QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
    // A held lock never goes stale by age; one whose process is gone is taken over.
    lock_.setStaleLockTime(0);
    claimed_ = lock_.tryLock(0);
    return claimed_;
}

bool TInstanceServer::Listen() {
    if (!claimed_)
        return false;
    // Holding the lock, a socket file left behind by a crashed instance is ours to remove.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        return false;
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
    return true;
}

void TInstanceServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TInstanceServer::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kMessageSize)
        return;
    const std::optional<TMessage> message = DecodeMessage(socket->read(kMessageSize));
    socket->disconnectFromServer();
    if (message)
        emit MessageReceived(*message);
}

} // namespace single_instance
