#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class SignaturePadBridge;

// Receives the signature screen's result for the element it is named after and hands it to
// every registered result handler.
class SignaturePadDelegate : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(SignaturePadDelegate* sigPad, const QString& result)>;

    explicit SignaturePadDelegate(const QString& elementName, QObject* parent = nullptr);

    // Takes the bridge's results addressed to this element's name.
    void ListenTo(SignaturePadBridge* bridge);

    void SignaturePadDidFinishWithImageString(const QString& result);

    QList<Handler> OnSigPadDidReturnImageString;
};
