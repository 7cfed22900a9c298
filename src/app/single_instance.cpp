#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace single_instance {

namespace {
// A client that connects but never completes its message is dropped after this.
constexpr int kReadTimeoutMs = 5000;
constexpr const char* kSocketName = "quillara-2.0.instance";
constexpr const char* kLockName = "quillara-2.0.lock";

std::span<const uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}
} // namespace

bool IsPrivateFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder);
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

QString RuntimeFolder() {
    // Qt's runtime location is $XDG_RUNTIME_DIR, or a folder of its own that it
    // creates private to the user when that is not set. Either is used only
    // when it really is private.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return IsPrivateFolder(folder) ? folder : QString();
}

QString SocketPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kSocketName));
}

QString LockPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kLockName));
}

bool FitsMessage(const QString& path) {
    return qlr::hand_over::Fits(path.toUtf8().toStdString());
}

QByteArray EncodeMessage(const QString& path) {
    const auto message = qlr::hand_over::Encode(path.toUtf8().toStdString());
    return QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size()));
}

QString TMessage::Path() const {
    if (buffer.size() != kBufferSize)
        return {};
    const int length = uint8_t(buffer[0]);
    return QString::fromUtf8(buffer.constData() + 1, length);
}

std::optional<TMessage> DecodeMessage(const QByteArray& bytes) {
    const auto decoded = qlr::hand_over::Decode(Bytes(bytes));
    if (!decoded)
        return std::nullopt;
    TMessage m;
    m.marker = decoded->Marker;
    m.buffer = bytes.mid(4);
    return m;
}

bool SendFileName(const QString& socketPath, const QString& path, int attempts, int intervalMs) {
    if (!FitsMessage(path))
        return false;
    const QByteArray message = EncodeMessage(path);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(uint64_t(intervalMs));
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(intervalMs))
            continue;
        socket.write(message);
        if (!socket.waitForBytesWritten(kReadTimeoutMs))
            return false;
        // The receiver answers with one byte before it closes the connection.
        if (socket.bytesAvailable() < 1 && !socket.waitForReadyRead(kReadTimeoutMs))
            return false;
        char answer = 0;
        return socket.getChar(&answer) && uint8_t(answer) == qlr::hand_over::kAccepted;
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
    const bool taken = message && (!accepts_ || accepts_(*message));
    // The answer goes out before the file is opened, which may show dialogs
    // for longer than the sender waits.
    socket->putChar(char(taken ? qlr::hand_over::kAccepted : qlr::hand_over::kDeclined));
    socket->flush();
    socket->disconnectFromServer();
    if (taken)
        emit MessageReceived(*message);
}

} // namespace single_instance
