#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Entry numbers are strings compared exactly, padding included: " 19" and "19" are different
// entries. These are the numbers that mean the same in every questionnaire.
namespace entries {

inline const QString kName19 = QStringLiteral(" 19");
inline const QString kName21 = QStringLiteral(" 21");
inline const QString kDate = QStringLiteral("933");
inline const QString kReadOnlyDate = QStringLiteral("947");
inline const QString kReferral = QStringLiteral("988");
inline const QString kReminderLast = QStringLiteral("982");

// Read-only entries, shown with their answer and never editable.
const QStringList& ReadOnly();
// The reminder cluster, in the order Korvi lists it.
const QStringList& ReminderCluster();
// At most one of the insurance status pair is answered yes.
const QStringList& InsuranceStatusPair();
// At most one of the tariff trio is answered yes.
const QStringList& TariffTrio();

// Every member of the reminder cluster, the insurance status pair and the tariff trio has
// three digits and begins with a 9: any other number is none of them, without a look-up.
inline bool MayBeRuleMember(const QString& entry) {
    return entry.size() == 3 && entry.front() == u'9';
}

bool IsReadOnly(const QString& entry);
bool IsReminder(const QString& entry);
bool IsInsuranceStatus(const QString& entry);
bool IsTariff(const QString& entry);
bool IsDateEntry(const QString& entry);
// Text entries whose field takes at most 45 characters.
bool HasNameLimit(const QString& entry);

// The entry number as a 16-bit number, surrounding spaces allowed; nothing for letters or
// numbers out of range.
std::optional<qint16> ParseEntryNumber(const QString& entry);
// Entries numbered 900 and up: insurance, reminders and patient data, which the print layout
// shows on its admission page.
bool IsAdmissionEntry(const QString& entry);

}  // namespace entries
