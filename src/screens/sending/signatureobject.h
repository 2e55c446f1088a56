#pragma once

#include "platform/result.h"

#include <QString>

// The signature screen's result record: {"imgString", "date", "inputName"}.
struct SignatureObject {
    QString imgString;
    QString date;
    QString inputName;

    // Refuses a text that is no JSON object with a string "imgString".
    static Result<SignatureObject> FromJson(const QString& text);
};
