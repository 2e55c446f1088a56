#include "platform/ui/signature/signaturepadbridge.h"

#include "platform/logging.h"
#include "platform/ui/signature/signatureimage.h"
#include "platform/ui/signature/signatureresult.h"

#include <QGuiApplication>
#include <QScreen>

SignaturePadBridge::SignaturePadBridge(QObject* parent)
    : QObject(parent), clock_([] { return QDateTime::currentDateTime(); }) {}

SignaturePadBridge::~SignaturePadBridge() {
    delete pad_;
}

Status SignaturePadBridge::ShowSignaturePad(const QString& agreeText, const QString& objectName,
                                            const QString& inputName) {
    if (pad_) {
        return Status::fail(QStringLiteral("the signature screen is already open"));
    }
    if (objectName.isEmpty()) {
        return Status::fail(QStringLiteral("the signature screen needs a receiver"));
    }
    if (!QGuiApplication::primaryScreen()) {
        return Status::fail(QStringLiteral("no display for the signature screen"));
    }
    objectName_ = objectName;
    inputName_ = inputName;
    pad_ = new SignaturePad;
    pad_->setAttribute(Qt::WA_DeleteOnClose);
    pad_->setPrompt(agreeText);
    pad_->setCaptions(captions_);
    connect(pad_, &SignaturePad::signedImage, this, [this](const QImage& image) {
        deliver(SignatureResult{SignatureImage::toBase64Png(image),
                                SignatureResult::dateText(clock_()), inputName_}
                    .toText());
    });
    connect(pad_, &SignaturePad::cancelled, this, [this] { deliver(QString()); });
    // Without a window manager the full-screen state is not honoured and the pad would open
    // small in a corner, leaving the form's controls behind it in reach; it covers the
    // screen by its own geometry and takes all input while open.
    pad_->setWindowModality(Qt::ApplicationModal);
    pad_->setGeometry(QGuiApplication::primaryScreen()->geometry());
    pad_->showFullScreen();
    qCInfo(lcPlatform) << "signature screen opened";
    return Status::ok();
}

void SignaturePadBridge::deliver(const QString& result) {
    if (!pad_) {
        return;
    }
    // Closed before reporting, so that the receiver may open the screen again at once.
    SignaturePad* pad = pad_;
    pad_ = nullptr;
    pad->disconnect(this);
    pad->close();
    qCInfo(lcPlatform) << (result.isEmpty() ? "signature cancelled" : "signature taken");
    emit SignaturePadDidFinishWithImageString(objectName_, result);
}
