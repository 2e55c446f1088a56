#pragma once

#include "link/questionnairelist.h"

#include <QDate>
#include <QString>

// What one questionnaire list said about a questionnaire's last answers: their date and the
// value as the practice wrote it, the date at its start and, from some practices, the time
// after it.
struct EarlierAnswers {
    QDate date;     // null without earlier answers
    QString stamp;  // trimmed; empty without earlier answers

    static EarlierAnswers Of(const QuestionnaireListEntry& entry);

    // Whether this reading of the list shows a set of answers stored today after the reading
    // `atLoad`. Where the value carries more than the date it tells a new set from one stored
    // earlier the same day; a date alone can only say that no set of today was there before.
    bool NewSince(const EarlierAnswers& atLoad, const QDate& today) const;
};
