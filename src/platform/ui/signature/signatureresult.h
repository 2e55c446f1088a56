#pragma once

#include "platform/result.h"

#include <QDateTime>
#include <QString>

// The text the signature screen reports when the patient has signed:
// {"imgString": <Base64 PNG>, "date": <when signed>, "inputName": <as requested>}.
// A cancelled signature reports the empty text instead.
struct SignatureResult {
    QString imgString;
    QString date;
    QString inputName;

    // The date as the screen writes it: "dd.MM.yyyy HH:mm:ss", local time.
    static QString dateText(const QDateTime& when);

    QString toText() const;
    // Reads a result text; refuses anything that is not an object with a string
    // "imgString". The other members are optional and read as text.
    static Result<SignatureResult> fromText(const QString& text);
};
