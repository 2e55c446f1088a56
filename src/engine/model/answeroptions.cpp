#include "engine/model/answeroptions.h"

#include <algorithm>

namespace answeroptions {

const QStringList& Weekdays() {
    static const QStringList list{"",         "beliebig",   "Montag",  "Dienstag",
                                  "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return list;
}

const QStringList& DayTimes() {
    static const QStringList list{"", "beliebig", "vormittags", "nachmittags"};
    return list;
}

WunschTermin SplitWunschTermin(const QString& answer) {
    const qsizetype dash = answer.indexOf(u'-');
    if (dash < 0) {
        return {answer.trimmed(), QString()};
    }
    return {answer.left(dash).trimmed(), answer.mid(dash + 1).trimmed()};
}

int OptionIndex(const QStringList& options, const QString& text) {
    const qsizetype index = options.indexOf(text);
    return index < 0 ? 0 : int(index);
}

namespace {

QString PflegegradHead(const QString& answer) {
    const qsizetype dash = answer.indexOf(u'-');
    return (dash < 0 ? answer : answer.left(dash)).trimmed();
}

}  // namespace

bool HasPflegegradIndex(const QString& answer) {
    bool ok = false;
    PflegegradHead(answer).toInt(&ok);
    return ok;
}

int PflegegradIndex(const QString& answer, int optionCount) {
    bool ok = false;
    const int index = PflegegradHead(answer).toInt(&ok);
    if (!ok || optionCount <= 0) {
        return 0;
    }
    return std::clamp(index, 0, optionCount - 1);
}

bool IsFixedReferral(const QString& answer) {
    return answer.contains(kPersonal) || answer.contains(kReferredBy);
}

}  // namespace answeroptions
