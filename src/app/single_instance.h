#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// A second start of the program with one file name hands the name to the
// running instance and ends. Only an instance that was itself started with
// exactly one argument receives names: it holds the instance lock for its
// whole life and listens on a local socket beside it. Both live in the user's
// runtime folder ($XDG_RUNTIME_DIR, or Qt's private per-user fallback), never
// under a bare name in /tmp, where another user could take them.
namespace single_instance {

// The marker every hand-over message starts with, and the size of the name
// buffer that follows it: one length byte and at most 255 bytes of the path.
inline constexpr int32_t kMarker = 12321;
inline constexpr int kBufferSize = 256;
inline constexpr int kMessageSize = 4 + kBufferSize;

QString RuntimeFolder();
QString SocketPath(const QString& folder = RuntimeFolder());
QString LockPath(const QString& folder = RuntimeFolder());

// The message: the marker (little-endian) and the buffer holding the UTF-8
// path cut to 255 bytes (never inside a character).
QByteArray EncodeMessage(const QString& path);

struct TMessage {
    int32_t marker = 0;
    QByteArray buffer; // kBufferSize bytes
    // The path the buffer holds; empty when its length byte is 0.
    QString Path() const;
};
// Nullopt unless the bytes have exactly the message size.
std::optional<TMessage> DecodeMessage(const QByteArray& bytes);

// Looks for the running instance (attempts tries, intervalMs apart: about five
// seconds by default) and sends it the path. False when none answered.
bool SendFileName(const QString& socketPath, const QString& path, int attempts = 50,
                  int intervalMs = 100);

// The receiving side: holds the lock and, once the main window exists, listens.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(const QString& folder = RuntimeFolder(), QObject* parent = nullptr);
    ~TInstanceServer() override;

    // Takes the instance lock. False when another live instance holds it: that
    // one receives the name.
    bool Claim();
    // Starts listening; only after a successful Claim.
    bool Listen();
    QString SocketPath() const { return socketPath_; }

signals:
    void MessageReceived(const single_instance::TMessage& message);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString socketPath_;
    QLockFile lock_;
    bool claimed_ = false;
    QLocalServer* server_ = nullptr;
};

} // namespace single_instance
