/*
 * Converts dates between the stored and the displayed form by rearranging substrings, and checks
 * typed dates in two stages, shape first and calendar second. Both converters hand back text of
 * another shape unchanged.
 */
#include "engine/model/korvidate.h"

#include <QDate>

namespace korvidate {
namespace {

bool AllDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !text.isEmpty();
}

// The length test must come first, because the indexing below reads up to position 5.
bool HasDisplayShape(const QString& text) {
    if (text.size() != 10 && text.size() != 8) {
        return false;
    }
    return text[2] == u'.' && text[5] == u'.' && AllDigits(QStringView(text).mid(0, 2)) &&
           AllDigits(QStringView(text).mid(3, 2)) && AllDigits(QStringView(text).mid(6));
}

}  // namespace

// Looks at the shape only: "20241399" passes although there is no month 13.
bool IsKorviDate(const QString& text) {
    return text.size() == 8 && AllDigits(text);
}

DateProblem CheckDisplayDate(const QString& text) {
    if (text.isEmpty()) {
        return DateProblem::None;
    }
    if (!HasDisplayShape(text)) {
        return DateProblem::Form;
    }
    const QString korvi = ToKorvi(text);
    // "31.02.2024" arrives here as "20240231"; QDate(2024, 2, 31) is invalid, which gives
    // NoSuchDay.
    const QDate date(korvi.left(4).toInt(), korvi.mid(4, 2).toInt(), korvi.mid(6, 2).toInt());
    return date.isValid() ? DateProblem::None : DateProblem::NoSuchDay;
}

bool IsDisplayDate(const QString& text) {
    return !text.isEmpty() && CheckDisplayDate(text) == DateProblem::None;
}

QString ToDisplay(const QString& korviDate) {
    if (!IsKorviDate(korviDate)) {
        return korviDate;
    }
    return korviDate.mid(6, 2) + u'.' + korviDate.mid(4, 2) + u'.' + korviDate.left(4);
}

QString ToKorvi(const QString& displayDate) {
    if (!HasDisplayShape(displayDate)) {
        return displayDate;
    }
    if (displayDate.size() == 10) {
        return displayDate.mid(6, 4) + displayDate.mid(3, 2) + displayDate.left(2);
    }
    // "01.05.24" has eight characters and becomes "19240501".
    return QStringLiteral("19") + displayDate.mid(6, 2) + displayDate.mid(3, 2) +
           displayDate.left(2);
}

}  // namespace korvidate
