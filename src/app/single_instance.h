#pragma once

#include "platform/hand_over_message.h"

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// A second start of the program with one file name hands the name to the
// running instance and ends. Only an instance that was itself started with
// exactly one argument receives names: it holds the instance lock for its
// whole life and listens on a local socket beside it. Both live in the user's
// private runtime folder ($XDG_RUNTIME_DIR, or Qt's private per-user
// fallback); without one the program runs without the hand-over, rather than
// put them where another user could take them.
//
// A name is only given up once the running instance has answered that it
// opens it: a path too long for the message, an instance that does not answer
// or declines, and the starting instance opens the file itself.
namespace single_instance {

// The marker every hand-over message starts with, and the size of the name
// buffer that follows it: one length byte and at most 255 bytes of the path.
inline constexpr int32_t kMarker = qlr::hand_over::kMarker;
inline constexpr int kBufferSize = int(qlr::hand_over::kBufferSize);
inline constexpr int kMessageSize = int(qlr::hand_over::kMessageSize);

// The user's runtime folder when it is private to the user (a folder owned by
// them, closed to everyone else); empty when there is none.
QString RuntimeFolder();
// Whether a folder is one the lock and the socket may live in.
bool IsPrivateFolder(const QString& folder);
QString SocketPath(const QString& folder = RuntimeFolder());
QString LockPath(const QString& folder = RuntimeFolder());

// Whether the path fits the message whole.
bool FitsMessage(const QString& path);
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
// seconds by default), sends it the path and waits for its answer. True only
// when it answered that it opens the file; a path that does not fit the
// message is not sent.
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

    // Decides whether a message is taken (the sender is told so before
    // MessageReceived is emitted). Without one every message is taken.
    void SetAcceptance(std::function<bool(const TMessage&)> accepts) {
        accepts_ = std::move(accepts);
    }

signals:
    // A message that was taken.
    void MessageReceived(const single_instance::TMessage& message);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString socketPath_;
    QLockFile lock_;
    bool claimed_ = false;
    QLocalServer* server_ = nullptr;
    std::function<bool(const TMessage&)> accepts_;
};

} // namespace single_instance
