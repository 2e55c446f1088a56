/*
 * Opens the signature screen and checks what comes back before the image reaches LoadUI.
 * didTapOnLaunchSig records that a result is awaited and for which form; the handler registered
 * with the delegate then brings the result to SignaturePadDidReturnImageString. There it must be a
 * result record, hold a PNG that is not blank and belong to the form still open, or it is dropped.
 * ForgetRequest withdraws the request.
 */
#include "screens/sending/signaturepadscript.h"

#include "engine/loadui.h"
#include "platform/ui/signature/signatureimage.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/logging.h"
#include "screens/sending/signatureobject.h"
#include "screens/sending/signaturepaddelegate.h"
#include "settings/global.h"
#include "settings/messageoverlay.h"

#include <QImage>
#include <QWidget>

namespace {

// The first page's widget serves as the identity of the open form. The result is null when no form
// is loaded or the form has no pages.
QWidget* FirstPage(LoadUI* loadUI) {
    if (loadUI == nullptr || !loadUI->IsFormLoaded()) {
        return nullptr;
    }
    const QList<QWidget*> pages = loadUI->form().pages();
    return pages.isEmpty() ? nullptr : pages.first();
}

// Only the line feeds at the end go; those inside the Base64 text stay as sent.
QString WithoutTrailingLineFeeds(QString text) {
    while (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text;
}

// Serves only the copy that is decoded as a check. From "iVBO\nRw0K\n" the text sent on is
// "iVBO\nRw0K", while the decoder gets "iVBORw0K".
QString WithoutWhiteSpace(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace()) {
            compact.append(c);
        }
    }
    return compact;
}

}  // namespace

SignaturePadScript::SignaturePadScript(Parts given, QObject* parent)
    : QObject(parent), parts(std::move(given)) {
    if (!parts.messageText) {
        parts.messageText = [](const QString& key) { return Global::GetLMStr(key); };
    }
    if (!parts.labelText) {
        parts.labelText = [](const QString& key) { return Global::GetLStr(key); };
    }
    if (parts.delegate != nullptr) {
        // The handler keeps a bare this and is not removed here, so this object has to live as
        // long as the delegate delivers results.
        parts.delegate->OnSigPadDidReturnImageString.append(
            [this](SignaturePadDelegate* sigPad, const QString& imgObj) {
                SignaturePadDidReturnImageString(sigPad, imgObj);
            });
    }
}

Status SignaturePadScript::didTapOnLaunchSig() {
    if (parts.bridge == nullptr || parts.delegate == nullptr) {
        return Status::fail(QStringLiteral("no signature screen"));
    }
    // Before the screen opens, so that it comes up with the captions; they are looked up for each
    // launch, which lets a change of language take effect.
    HandCaptions();
    const Status shown = parts.bridge->ShowSignaturePad(Prompt(), parts.delegate->objectName(),
                                                        QString::fromLatin1(kInputName));
    if (!shown) {
        qCWarning(lcScreens).noquote() << "signature screen not opened:" << shown.error();
        if (parts.overlay != nullptr) {
            parts.overlay->ResetAllListeners();
            parts.overlay->SetText(parts.messageText(QStringLiteral("signatureFailed")), true);
        }
        return shown;
    }
    // Set only once the screen has opened, so a failed launch opens no request of its own.
    awaiting_ = true;
    requestedForm_ = FirstPage(parts.loadUI);
    return shown;
}

QString SignaturePadScript::Prompt() const {
    return parts.labelText(QStringLiteral("signaturePrompt"));
}

void SignaturePadScript::HandCaptions() {
    SignaturePad::Captions captions;
    captions.clear = parts.labelText(QStringLiteral("signatureClear"));
    captions.cancel = parts.labelText(QStringLiteral("signatureCancel"));
    captions.done = parts.labelText(QStringLiteral("signatureDone"));
    parts.bridge->setCaptions(captions);
}

void SignaturePadScript::ForgetRequest() {
    awaiting_ = false;
    requestedForm_.clear();
}

// requestedForm_ becomes null when its page is destroyed, so a result for a closed form fails even
// if another form is open by then. The test for non-null is needed because FirstPage may return
// null too, and two null pointers would compare equal.
bool SignaturePadScript::RequestedForOpenForm() const {
    return parts.loadUI != nullptr && parts.loadUI->IsFormLoaded() &&
           parts.loadUI->form().settings().SignatureOn() && requestedForm_ &&
           requestedForm_ == FirstPage(parts.loadUI);
}

void SignaturePadScript::SignaturePadDidReturnImageString(SignaturePadDelegate* /*sigPad*/,
                                                          const QString& imgObj) {
    // Only the kind of fault is logged: the image is the patient's.
    if (!awaiting_) {
        qCWarning(lcScreens) << "signature result without a request: ignored";
        return;
    }
    // Cleared before the checks, so a cancelled or refused result uses up the request as well;
    // another result counts only after a new didTapOnLaunchSig.
    awaiting_ = false;
    if (imgObj.isEmpty()) {
        qCInfo(lcScreens) << "signature cancelled: nothing sent";
        return;
    }
    const Result<SignatureObject> read = SignatureObject::FromJson(imgObj);
    if (!read) {
        qCWarning(lcScreens) << "signature result is no result record: ignored";
        return;
    }
    const QString image = WithoutTrailingLineFeeds(read->imgString);
    const Result<QImage> decoded = SignatureImage::fromBase64Png(WithoutWhiteSpace(image));
    if (!decoded) {
        qCWarning(lcScreens) << "signature image is no PNG: ignored";
        return;
    }
    if (SignatureImage::isBlank(decoded.value())) {
        qCWarning(lcScreens) << "signature image is blank: ignored";
        return;
    }
    // Tested last, right before the hand-over; it also guarantees that parts.loadUI is not null in
    // the call below.
    if (!RequestedForOpenForm()) {
        qCWarning(lcScreens) << "signature result for a form no longer open: ignored";
        return;
    }
    parts.loadUI->SendImageString(image);
}
