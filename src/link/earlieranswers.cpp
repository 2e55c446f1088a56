#include "link/earlieranswers.h"

namespace {

// A Korvi date: year, month and day.
constexpr qsizetype kDateLength = 8;

}  // namespace

EarlierAnswers EarlierAnswers::Of(const QuestionnaireListEntry& entry) {
    if (!entry.answers)
        return {};
    return {entry.date, entry.answersStamp};
}

bool EarlierAnswers::NewSince(const EarlierAnswers& atLoad, const QDate& today) const {
    if (!date.isValid() || date != today)
        return false;
    if (stamp.size() > kDateLength)
        return stamp != atLoad.stamp;
    return atLoad.date != today;
}
