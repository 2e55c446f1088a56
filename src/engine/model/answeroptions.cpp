/*
 * Supplies the fixed day and time choices of an appointment wish and finds a text's position in an
 * option list, with unknown text landing on option 0.
 */
#include "engine/model/answeroptions.h"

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

int OptionIndex(const QStringList& options, const QString& text) {
    const qsizetype index = options.indexOf(text);
    return index < 0 ? 0 : int(index);
}

}  // namespace answeroptions
