/*
 * Converts referral, appointment-wish and care-level answers between the stored text and the state
 * a module works with. Encoding joins the parts with " - ", but decoding looks only for the first
 * "-", so an answer with other spacing still splits. Referral text that fits no option and
 * care-level text without a number fall back to option 0.
 */
#include "engine/model/answerencodings.h"

#include <algorithm>

#include "engine/model/answeroptions.h"

namespace answerencodings {

namespace {

constexpr int kPersonalOption = 0;
constexpr int kReferredByOption = 1;
const QString kNameSeparator = QStringLiteral(" - ");

QString PflegegradHead(const QString& answer) {
    const qsizetype dash = answer.indexOf(u'-');
    return (dash < 0 ? answer : answer.left(dash)).trimmed();
}

}  // namespace

QStringList ReferralOptions(const QStringList& empfart) {
    return QStringList{answeroptions::kPersonalCaption, answeroptions::kReferredByCaption} +
           empfart;
}

std::optional<QString> EncodeReferral(const Referral& referral, const QStringList& options) {
    if (referral.option < 0 || referral.option >= options.size()) {
        return std::nullopt;
    }
    // One of the practice's own sources: its text is the answer.
    if (referral.option > kReferredByOption) {
        return options[referral.option];
    }
    // The stored wording is not the dropdown caption: in a list from ReferralOptions, option 0
    // reads "pers. Empfehlung", which IsFixedReferral would not recognise when the answer is
    // loaded again.
    const QString head =
        referral.option == kPersonalOption ? answeroptions::kPersonal : answeroptions::kReferredBy;
    return referral.name.isEmpty() ? head : head + kNameSeparator + referral.name;
}

Referral DecodeReferral(const QString& answer, const QStringList& options) {
    Referral referral;
    if (IsFixedReferral(answer)) {
        referral.option =
            answer.contains(answeroptions::kPersonal) ? kPersonalOption : kReferredByOption;
        const qsizetype dash = answer.indexOf(u'-');
        if (dash >= 0) {
            // In "persönliche Empfehlung - Name" the dash is at 23 and a space follows, so the
            // name starts at 25. In "-Name" it starts right after the dash and keeps its first
            // letter.
            const bool spaced = dash + 1 < answer.size() && answer[dash + 1] == u' ';
            referral.name = answer.mid(dash + (spaced ? 2 : 1));
        }
        return referral;
    }
    // An empty answer skips the lookup, so it cannot select a source whose text is empty.
    const qsizetype index = answer.isEmpty() ? -1 : options.indexOf(answer);
    referral.option = index < 0 ? kPersonalOption : int(index);
    referral.nameShown = index < 0;
    return referral;
}

bool IsFixedReferral(const QString& answer) {
    return answer.contains(answeroptions::kPersonal) || answer.contains(answeroptions::kReferredBy);
}

QString EncodeWunschTermin(const WunschTermin& wish) {
    return wish.day + kNameSeparator + wish.time;
}

WunschTermin DecodeWunschTermin(const QString& answer) {
    const qsizetype dash = answer.indexOf(u'-');
    if (dash < 0) {
        return {answer.trimmed(), QString()};
    }
    return {answer.left(dash).trimmed(), answer.mid(dash + 1).trimmed()};
}

QString EncodePflegegrad(const QStringList& options, int index) {
    return index >= 0 && index < options.size() ? options[index] : QString();
}

int DecodePflegegrad(const QString& answer, int optionCount) {
    bool ok = false;
    const int index = PflegegradHead(answer).toInt(&ok);
    if (!ok || optionCount <= 0) {
        return 0;
    }
    // std::clamp needs a lower bound no higher than the upper one, hence the exit above for zero
    // options. With six options "9 - x" gives 5.
    return std::clamp(index, 0, optionCount - 1);
}

bool HasPflegegradIndex(const QString& answer) {
    bool ok = false;
    PflegegradHead(answer).toInt(&ok);
    return ok;
}

}  // namespace answerencodings
