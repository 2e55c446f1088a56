#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// Everything a form build needs from its caller: the document (parsed, or its text as it
// arrived) and the patient and questionnaire it is for.
struct FormInput {
    QByteArray documentText;
    // The parsed document, read during the build only; when set, the text is not looked at.
    const nlohmann::ordered_json* document = nullptr;
    // The patient's display name in the top bar.
    QString patientenName;
    // Birth date, last and first name, for the print layout.
    QString patientenGebDatum;
    QString patientNName;
    QString patientVName;
    // Patient and questionnaire numbers, sent back with the answers.
    QString patID;
    QString lfdfragebogen;
    // The print layout instead of the classic one (fixed for a run by "ansicht").
    bool druckansicht = false;
    // Show the first page as soon as it is built and build the others from the event loop.
    // Whatever needs the whole form (another page, the answers, the font size) finishes the
    // build first.
    bool firstPageFirst = false;
};
