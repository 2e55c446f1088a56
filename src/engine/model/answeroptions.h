#pragma once

#include <QString>
#include <QStringList>

// The fixed option lists and captions that the document and the modules share; the
// encodings of answers are in answerencodings.h.
namespace answeroptions {

inline const QString kPersonal = QStringLiteral("persönliche Empfehlung");
inline const QString kReferredBy = QStringLiteral("überwiesen von");
// Captions of the referral dropdown's two fixed options.
inline const QString kPersonalCaption = QStringLiteral("pers. Empfehlung");
inline const QString kReferredByCaption = QStringLiteral("überwiesen von");

// Options of the appointment-wish dropdowns, option 0 empty.
const QStringList& Weekdays();
const QStringList& DayTimes();

// Index of `text` in `options`, 0 when it is not there.
int OptionIndex(const QStringList& options, const QString& text);

}  // namespace answeroptions
