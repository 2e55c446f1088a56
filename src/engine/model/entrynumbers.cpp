/*
 * Sorts entry numbers into kinds by exact string comparison with fixed lists, and turns a number
 * into an integer where its size matters. The rule checks test MayBeRuleMember first, so a number
 * of the wrong shape costs no list search. Each list is a function-local static, built on first
 * use and handed out by reference.
 */
#include "engine/model/entrynumbers.h"

#include <algorithm>

namespace entries {

const QStringList& ReadOnly() {
    static const QStringList list{"949", "948", "947", "946", "945", "944", "943", "942", "941"};
    return list;
}

const QStringList& ReminderCluster() {
    static const QStringList list{"987", "986", "985", "984", "983", "982"};
    return list;
}

const QStringList& InsuranceStatusPair() {
    static const QStringList list{"999", "998"};
    return list;
}

const QStringList& TariffTrio() {
    static const QStringList list{"995", "994", "989"};
    return list;
}

bool IsReadOnly(const QString& entry) {
    return ReadOnly().contains(entry);
}
bool IsReminder(const QString& entry) {
    return MayBeRuleMember(entry) && ReminderCluster().contains(entry);
}
bool IsInsuranceStatus(const QString& entry) {
    return MayBeRuleMember(entry) && InsuranceStatusPair().contains(entry);
}
bool IsTariff(const QString& entry) {
    return MayBeRuleMember(entry) && TariffTrio().contains(entry);
}
bool IsDateEntry(const QString& entry) {
    return entry == kDate || entry == kReadOnlyDate;
}
bool HasNameLimit(const QString& entry) {
    return entry == kName19 || entry == kName21;
}

std::optional<qint16> ParseEntryNumber(const QString& entry) {
    // Nearly every number is plain digits: read them without the general parser.
    if (!entry.isEmpty() && entry.size() <= 4 &&
        std::all_of(entry.begin(), entry.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        // Four digits reach 9999 at most, which fits a qint16, so the sum cannot overflow.
        qint16 value = 0;
        for (const QChar c : entry) {
            value = qint16(value * 10 + (c.unicode() - u'0'));
        }
        return value;
    }
    bool ok = false;
    // Takes what the loop above does not: " 19" contains a space and gives 19 here, while "40000"
    // exceeds 32767 and an empty text holds no number, so both give nothing.
    const qint16 value = QStringView(entry).trimmed().toShort(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

bool IsAdmissionEntry(const QString& entry) {
    constexpr int kAdmissionFrom = 900;
    const auto number = ParseEntryNumber(entry);
    return number && *number >= kAdmissionFrom;
}

}  // namespace entries
