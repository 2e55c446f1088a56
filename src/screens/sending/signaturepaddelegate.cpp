/*
 * Passes a signature result on to the registered handlers when it is addressed to this object. The
 * object name given to the constructor is the address, and results naming another receiver are
 * dropped.
 */
#include "screens/sending/signaturepaddelegate.h"

#include "platform/ui/signature/signaturepadbridge.h"

SignaturePadDelegate::SignaturePadDelegate(const QString& elementName, QObject* parent)
    : QObject(parent) {
    setObjectName(elementName);
}

// Call it once per bridge: a second call connects again, and each result would then reach the
// handlers twice.
void SignaturePadDelegate::ListenTo(SignaturePadBridge* bridge) {
    if (bridge == nullptr) {
        return;
    }
    connect(bridge, &SignaturePadBridge::SignaturePadDidFinishWithImageString, this,
            [this](const QString& receiver, const QString& result) {
                if (receiver == objectName()) {
                    SignaturePadDidFinishWithImageString(result);
                }
            });
}

void SignaturePadDelegate::SignaturePadDidFinishWithImageString(const QString& result) {
    // A handler may register or remove handlers; this result goes to those present now.
    const QList<Handler> handlers = OnSigPadDidReturnImageString;
    for (const Handler& handler : handlers) {
        handler(this, result);
    }
}
