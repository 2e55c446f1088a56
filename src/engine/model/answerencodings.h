#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How a module's state becomes the answer text it sends and how a loaded answer becomes the
// module's state: each encoding beside its inverse.
namespace answerencodings {

// Referral ("p"). The dropdown's options are the two fixed captions, then the practice's own
// sources; the free-text name belongs to the two fixed options.
struct Referral {
    int option = 0;
    QString name;
    bool nameShown = true;

    bool operator==(const Referral&) const = default;
};
QStringList ReferralOptions(const QStringList& empfart);
// "persönliche Empfehlung - Name", "überwiesen von", a source's own text; nothing for an
// option the dropdown does not have.
std::optional<QString> EncodeReferral(const Referral& referral, const QStringList& options);
// An answer naming a fixed option keeps the text from two characters after the first "-" as
// the name; any other answer selects the option of that text, or option 0 with the name
// field shown when there is none.
Referral DecodeReferral(const QString& answer, const QStringList& options);
// A referral answer that names one of the two fixed options, with or without a name.
bool IsFixedReferral(const QString& answer);

// Appointment wish ("t"): "Montag - vormittags". Decoding splits at the first "-", both
// parts trimmed.
struct WunschTermin {
    QString day;
    QString time;

    bool operator==(const WunschTermin&) const = default;
};
QString EncodeWunschTermin(const WunschTermin& wish);
WunschTermin DecodeWunschTermin(const QString& answer);

// Care level ("c"): the chosen option's text, which starts with its index. Decoding takes the
// integer before the first "-" (surrounding spaces allowed), 0 when there is none, clamped to
// the last of `optionCount` options.
QString EncodePflegegrad(const QStringList& options, int index);
int DecodePflegegrad(const QString& answer, int optionCount);
// Whether the answer starts with an integer as above.
bool HasPflegegradIndex(const QString& answer);

}  // namespace answerencodings
