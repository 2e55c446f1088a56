#pragma once

#include <QString>
#include <QStringList>

// The fixed option lists and answer encodings that the document and the modules share.
namespace answeroptions {

inline const QString kPersonal = QStringLiteral("persönliche Empfehlung");
inline const QString kReferredBy = QStringLiteral("überwiesen von");
// Captions of the referral dropdown's two fixed options.
inline const QString kPersonalCaption = QStringLiteral("pers. Empfehlung");
inline const QString kReferredByCaption = QStringLiteral("überwiesen von");

// Options of the appointment-wish dropdowns, option 0 empty.
const QStringList& Weekdays();
const QStringList& DayTimes();

struct WunschTermin {
    QString day;
    QString time;
};
// "Montag - vormittags": split at the first "-", both parts trimmed.
WunschTermin SplitWunschTermin(const QString& answer);
// Index of `text` in `options`, 0 when it is not there.
int OptionIndex(const QStringList& options, const QString& text);

// The care-level option an answer selects: the integer before the first "-" (surrounding
// spaces allowed), 0 when there is none; clamped to the last of `optionCount` options.
int PflegegradIndex(const QString& answer, int optionCount);
// Whether the answer starts with an integer as above.
bool HasPflegegradIndex(const QString& answer);

// A referral answer that names one of the two fixed options, with or without a name.
bool IsFixedReferral(const QString& answer);

}  // namespace answeroptions
