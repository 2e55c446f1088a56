#pragma once

#include "platform/result.h"
#include "platform/ui/signature/signaturepad.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Opens the signature screen full screen and reports its outcome once per request: the
// result text (see SignatureResult) when the patient signed and pressed done, the empty text
// when they cancelled. The outcome is addressed to the element named when the screen was
// opened; the composition root routes it to the receiver of that name.
class SignaturePadBridge : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit SignaturePadBridge(QObject* parent = nullptr);
    ~SignaturePadBridge() override;

    // Opens the screen with `agreeText` as its prompt. Fails, opening nothing, while a
    // screen is already open, without a receiver name or without a display.
    Status ShowSignaturePad(const QString& agreeText, const QString& objectName,
                            const QString& inputName);

    // The open screen, null when none is open (tests and the tool sign through it).
    SignaturePad* pad() const { return pad_; }
    void setCaptions(const SignaturePad::Captions& captions) { captions_ = captions; }
    // Where the date of signing comes from; the current time unless set.
    void setClock(Clock clock) { clock_ = std::move(clock); }

signals:
    void SignaturePadDidFinishWithImageString(const QString& objectName, const QString& result);

private:
    void deliver(const QString& result);

    QPointer<SignaturePad> pad_;
    QString objectName_;
    QString inputName_;
    SignaturePad::Captions captions_;
    Clock clock_;
};
