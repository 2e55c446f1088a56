/*
 * Runs practice-sim as a child process and talks to its control endpoint over HTTPS. start()
 * launches it, waits for the READY line on standard output and takes the port and base URL from
 * that line; control() then builds its request on that URL. Database and log lie in one temporary
 * folder owned by the object, so they outlast a single run. The calls block their thread until
 * they succeed, fail or time out.
 */
#include "sim/simprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

SimProcess::SimProcess() = default;

// Lets the child end in an orderly way before the members go. dir_ is declared before process_ and
// so destroyed after it, which keeps the folder in place while the child may have files open
// there.
SimProcess::~SimProcess() {
    stop();
}

QString SimProcess::certDir() {
    return QStringLiteral(SIM_DEFAULT_CERT_DIR);
}

QString SimProcess::caFile() {
    return QDir(certDir()).filePath(QStringLiteral("demo-ca.pem"));
}

QString SimProcess::otherCaFile() {
    return QDir(certDir()).filePath(QStringLiteral("other-ca.pem"));
}

QString SimProcess::databasePath() const {
    return dir_.filePath(QStringLiteral("practice-sim.db"));
}

bool SimProcess::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

QByteArray SimProcess::log() {
    QFile file(dir_.filePath(QStringLiteral("practice-sim.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends a previous run first, so one object has at most one child. Extra arguments come last, and
// since the sim's parser takes the last value of a repeated option, they can override the ones set
// here. baseUrl_ and port_ change only on success.
bool SimProcess::start(const QStringList& extraArguments) {
    stop();
    if (!dir_.isValid()) {
        errorText_ = QStringLiteral("no temporary folder");
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProgram(QStringLiteral(PRACTICE_SIM_PATH));
    process_->setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                       QStringLiteral("--db"), databasePath(),
                                       QStringLiteral("--cert-dir"), certDir()} +
                           extraArguments);
    // A file, not a pipe: a chatty sim must never block on a full pipe nobody reads.
    process_->setStandardErrorFile(dir_.filePath(QStringLiteral("practice-sim.log")),
                                   QIODevice::Append);
    process_->start();
    if (!process_->waitForStarted(10000)) {
        errorText_ = QStringLiteral("practice-sim did not start: ") + process_->errorString();
        return false;
    }
    QByteArray out;
    const QDeadlineTimer deadline(60000);
    // Output may arrive in pieces, so it is gathered until a full line is there. The short waits
    // let the loop notice the deadline or an ended child.
    while (!out.contains('\n') && !deadline.hasExpired() &&
           process_->state() == QProcess::Running) {
        process_->waitForReadyRead(200);
        out += process_->readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    const QByteArray prefix = "READY https://127.0.0.1:";
    bool numeric = false;
    const uint port = line.startsWith(prefix) ? line.mid(prefix.size()).toUInt(&numeric) : 0;
    if (!numeric || port == 0 || port > 65535) {
        errorText_ = QStringLiteral("practice-sim did not get ready: ") + QString::fromUtf8(out) +
                     QString::fromUtf8(log());
        stop();
        return false;
    }
    port_ = static_cast<quint16>(port);
    baseUrl_ = QString::fromLatin1(line.mid(qsizetype(sizeof("READY ") - 1)));
    return true;
}

// Asks the child to end and kills it if it is still there after 10 seconds. Resetting the pointer
// makes a repeated call do nothing.
void SimProcess::stop() {
    if (!process_) {
        return;
    }
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    process_.reset();
}

Result<QByteArray> SimProcess::control(const QByteArray& jsonBody) {
    if (!isRunning()) {
        return Result<QByteArray>::fail(QStringLiteral("practice-sim is not running"));
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl_ + QStringLiteral("/_control")));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list for this request, so a server certificate issued by another CA
    // ends in an error.
    tls.setCaCertificates(QSslCertificate::fromPath(caFile()));
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(30000);
    QNetworkReply* reply =
        jsonBody.isEmpty() ? manager.get(request) : manager.post(request, jsonBody);
    // The local loop turns the asynchronous reply into a blocking call, and the transfer timeout
    // above keeps a silent server from holding it forever.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString error = reply->errorString();
    const bool failed = reply->error() != QNetworkReply::NoError;
    reply->deleteLater();
    // A status of 0 in the message means that no HTTP answer came, for instance after a refused
    // connection.
    if (failed || status != 200) {
        return Result<QByteArray>::fail(QStringLiteral("control failed (%1): %2 %3")
                                            .arg(status)
                                            .arg(error, QString::fromUtf8(body)));
    }
    return Result<QByteArray>::ok(body);
}
