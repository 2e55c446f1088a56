#pragma once

#include "platform/result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class LoadUI;
class MessageOverlay;
class SignaturePadBridge;
class SignaturePadDelegate;
class QWidget;

// Starts the signature screen for the form's send and hands the signed image to the form
// builder, which sends it with the answers. A result counts only for the request it answers:
// one result per request, for the form that was open when it was made.
class SignaturePadScript : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kInputName = "panel1signature";

    struct Parts {
        SignaturePadDelegate* delegate = nullptr;  // names the receiving element
        LoadUI* loadUI = nullptr;
        SignaturePadBridge* bridge = nullptr;
        MessageOverlay* overlay = nullptr;
        // Message and label table lookups; by default through Global.
        std::function<QString(const QString& key)> messageText;
        std::function<QString(const QString& key)> labelText;
    };

    explicit SignaturePadScript(Parts parts, QObject* parent = nullptr);

    // Opens the signature screen; a failure is shown and passed on.
    Status didTapOnLaunchSig();
    void SignaturePadDidReturnImageString(SignaturePadDelegate* sigPad, const QString& imgObj);

    bool IsAwaitingSignature() const { return awaiting_; }
    // The form goes away: a result still to come belongs to no form.
    void ForgetRequest();

private:
    bool RequestedForOpenForm() const;
    // The prompt and the captions in the device language.
    QString Prompt() const;
    void HandCaptions();

    Parts parts;
    bool awaiting_ = false;
    // The first page of the form the request was made for.
    QPointer<QWidget> requestedForm_;
};
