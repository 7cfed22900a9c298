/*
 * Runs one download behind a small modal dialog whose Abort button cancels it. Showing the dialog
 * arms a 100 ms single-shot timer; StartTransfer then opens a QSaveFile on the target and issues a
 * GET, after which readyRead feeds DataReceived and finished feeds Finished. Every outcome goes
 * through End, which marks the form ended, detaches and aborts the reply, keeps or discards the
 * file and closes the dialog; the ended_ flag turns any later signal or timer into a no-op.
 * DownloadFile runs the whole cycle with exec and turns the result into a status line and an error
 * message.
 */
#include "update/ui/abort_download_form.h"

#include "platform/user_messages.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

TAbortDownloadForm::TAbortDownloadForm(QNetworkAccessManager& manager, QNetworkRequest request,
                                       QString target, qint64 maxBytes, TStatusSink status,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      manager_(manager), request_(std::move(request)), target_(std::move(target)),
      maxBytes_(maxBytes), status_(std::move(status)) {
    setWindowTitle(QStringLiteral("Downloading..."));
    setModal(true);
    text_ = new QLabel(QStringLiteral("Please wait while downloading..."), this);
    text_->setObjectName(QStringLiteral("DownloadText"));
    text_->setMinimumWidth(320);
    btnAbort_ = new QPushButton(QStringLiteral("Abort"), this);
    btnAbort_->setObjectName(QStringLiteral("btnAbort"));
    // Routed through reject, which the override turns into an Aborted end.
    connect(btnAbort_, &QPushButton::clicked, this, &TAbortDownloadForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(btnAbort_, 0, Qt::AlignHCenter);

    // The transfer starts a moment after the dialog shows, so it is painted first.
    startTimer_ = new QTimer(this);
    startTimer_->setSingleShot(true);
    startTimer_->setInterval(100);
    connect(startTimer_, &QTimer::timeout, this, &TAbortDownloadForm::StartTransfer);
}

TAbortDownloadForm::~TAbortDownloadForm() {
    // A reply still here means the form is destroyed without End; it is detached first so its
    // signals never reach this object, then aborted and deleted later.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void TAbortDownloadForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starts only once: not while a transfer runs or after the form has ended.
    if (!reply_ && !ended_)
        startTimer_->start();
}

void TAbortDownloadForm::StartTransfer() {
    if (ended_ || reply_)
        return;
    // QSaveFile writes to a temporary file and replaces target_ only on commit, so a failed or
    // aborted transfer leaves any earlier file in place.
    file_ = std::make_unique<QSaveFile>(target_);
    if (!file_->open(QIODevice::WriteOnly)) {
        End(TDownloadResult::Kind::Failed,
            QStringLiteral("Could not write %1: %2").arg(target_, file_->errorString()));
        return;
    }
    Status(QStringLiteral("Loading..."));
    reply_ = manager_.get(request_);
    connect(reply_, &QNetworkReply::readyRead, this, &TAbortDownloadForm::DataReceived);
    connect(reply_, &QNetworkReply::finished, this, &TAbortDownloadForm::Finished);
}

void TAbortDownloadForm::DataReceived() {
    if (ended_ || !reply_)
        return;
    const QByteArray data = reply_->readAll();
    // Counts every byte, including an error page that is not written, so maxBytes_ caps both; 0 or
    // negative means no cap.
    received_ += data.size();
    if (maxBytes_ > 0 && received_ > maxBytes_) {
        End(TDownloadResult::Kind::Failed,
            QStringLiteral("Failed : the reply is larger than %1 bytes.").arg(maxBytes_));
        return;
    }
    // An error page is not the file asked for; it is never written.
    const int code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Before a status code is known, toInt gives 0 and the data is written; a short write ends the
    // transfer.
    if (code < 400 && file_->write(data) != data.size()) {
        End(TDownloadResult::Kind::Failed,
            QStringLiteral("Could not write %1: %2").arg(target_, file_->errorString()));
        return;
    }
    const QString text = QStringLiteral("Loading... received %1 bytes.").arg(received_);
    Status(text);
    text_->setText(text);
}

void TAbortDownloadForm::Finished() {
    if (ended_ || !reply_)
        return;
    // Drains bytes that came since the last readyRead; that may itself end the form through the
    // size cap or a write error, hence the second check.
    DataReceived();
    if (ended_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Example: 404 with phrase "not found" ends as HttpError with "Failed : 404 Not found" and
    // httpStatus 404; End discards the file.
    if (status.isValid() && status.toInt() >= 400) {
        QString phrase = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (!phrase.isEmpty())
            phrase[0] = phrase[0].toUpper();
        result_.httpStatus = status.toInt();
        End(TDownloadResult::Kind::HttpError,
            QStringLiteral("Failed : %1 %2").arg(status.toInt()).arg(phrase));
        return;
    }
    // An HTTP error reply also sets error(), so checking the status first lets such replies report
    // code and phrase.
    if (reply_->error() != QNetworkReply::NoError) {
        End(TDownloadResult::Kind::Failed, QStringLiteral("Failed : ") + reply_->errorString());
        return;
    }
    // Only a successful commit puts the received bytes at target_.
    if (!file_->commit()) {
        End(TDownloadResult::Kind::Failed,
            QStringLiteral("Could not write %1: %2").arg(target_, file_->errorString()));
        return;
    }
    Status(QStringLiteral("Done."));
    End(TDownloadResult::Kind::Done);
}

void TAbortDownloadForm::reject() {
    // Abort, Escape and closing the window all stop the transfer.
    if (!ended_)
        End(TDownloadResult::Kind::Aborted);
}

void TAbortDownloadForm::Status(const QString& text) {
    if (status_)
        status_(text);
}

void TAbortDownloadForm::End(TDownloadResult::Kind kind, const QString& message) {
    // Set first so that signals or the timer arriving during shutdown return at once.
    ended_ = true;
    startTimer_->stop();
    result_.kind = kind;
    result_.message = message;
    if (reply_) {
        // Disconnecting before abort keeps the finished signal that abort emits from re-entering
        // Finished.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    // Any result but Done discards the temporary file; after a commit the reset only closes it.
    if (file_ && kind != TDownloadResult::Kind::Done)
        file_->cancelWriting();
    file_.reset();
    // Either call ends the exec loop in DownloadFile.
    if (kind == TDownloadResult::Kind::Done)
        QDialog::accept();
    else
        QDialog::done(QDialog::Rejected);
}

bool DownloadFile(QNetworkAccessManager& manager, const QNetworkRequest& request,
                  const QString& target, qint64 maxBytes, const TStatusSink& status,
                  QWidget* parent) {
    TAbortDownloadForm form(manager, request, target, maxBytes, status, parent);
    // Blocks in a local event loop until End closes the dialog; the form lives on the stack for
    // the whole transfer.
    form.exec();
    const TDownloadResult& result = form.Result();
    if (result.kind == TDownloadResult::Kind::Done)
        return true;
    // A user abort clears the status line and shows no error; every other failure shows its
    // message in the status and as an error.
    if (result.kind == TDownloadResult::Kind::Aborted) {
        if (status)
            status(QString());
        return false;
    }
    if (status)
        status(result.message);
    qlr::Messages().Error(result.message.toStdString());
    return false;
}
