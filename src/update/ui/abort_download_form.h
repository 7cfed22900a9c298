#pragma once

#include <QDialog>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QSaveFile;
class QTimer;

// Where the download's status texts go (the main window's status panel 0).
using TStatusSink = std::function<void(const QString&)>;

// How a download ended.
struct TDownloadResult {
    enum class Kind { Done, HttpError, Failed, Aborted };
    Kind kind = Kind::Failed;
    int httpStatus = 0;
    QString message; // the text shown to the user when it did not succeed
};

// "Downloading...": runs one GET shortly after it is shown, counts the bytes
// received, and writes them to a temporary file beside the target that
// replaces the target only once the transfer is complete. An HTTP error, an
// abort or any failure leaves no file behind and the old target untouched.
class TAbortDownloadForm : public QDialog {
    Q_OBJECT
public:
    TAbortDownloadForm(QNetworkAccessManager& manager, QNetworkRequest request, QString target,
                       qint64 maxBytes, TStatusSink status, QWidget* parent = nullptr);
    ~TAbortDownloadForm() override;

    const TDownloadResult& Result() const { return result_; }
    qint64 Received() const { return received_; }
    QPushButton* AbortButton() const { return btnAbort_; }
    QLabel* TextLabel() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void StartTransfer();
    void DataReceived();
    void Finished();
    void Status(const QString& text);
    void End(TDownloadResult::Kind kind, const QString& message = QString());

    QNetworkAccessManager& manager_;
    QNetworkRequest request_;
    QString target_;
    qint64 maxBytes_;
    TStatusSink status_;
    QLabel* text_ = nullptr;
    QPushButton* btnAbort_ = nullptr;
    QTimer* startTimer_ = nullptr;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
    qint64 received_ = 0;
    bool ended_ = false;
    TDownloadResult result_;
};

// Runs the download dialog modally; on an HTTP error or a failure tells the
// user and puts the text in the status panel. True when the target was written.
bool DownloadFile(QNetworkAccessManager& manager, const QNetworkRequest& request,
                  const QString& target, qint64 maxBytes, const TStatusSink& status,
                  QWidget* parent);
