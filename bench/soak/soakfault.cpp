/*
 * Turns faults and round steps into the words used on the command line, in the JSON lines and in
 * the practice's commands. One table serves both directions for faults, so reading, printing and
 * listing agree; steps go through switches instead.
 */
#include "soak/soakfault.h"

#include <array>
#include <utility>

namespace {

// None has no entry: Name falls through to "none" for it, and FromName refuses that word.
const std::array<std::pair<SoakFault, const char*>, 6> kNames = {{
    {SoakFault::DroppedRequest, "drop"},
    {SoakFault::LostConfirmation, "lost-confirmation"},
    {SoakFault::SlowAnswer, "slow"},
    {SoakFault::SlowSend, "slow-send"},
    {SoakFault::ExpiredSession, "expired-session"},
    {SoakFault::Restart, "restart"},
}};

}  // namespace

namespace soakfault {

QString Name(SoakFault fault) {
    for (const auto& [kind, name] : kNames)
        if (kind == fault)
            return QString::fromLatin1(name);
    return QStringLiteral("none");
}

// The match is exact, case included: "Drop" gives nullopt, and so does a name with blanks around
// it.
std::optional<SoakFault> FromName(const QString& name) {
    for (const auto& [kind, text] : kNames)
        if (name == QLatin1String(text))
            return kind;
    return std::nullopt;
}

QString StepName(SoakStep step) {
    switch (step) {
        case SoakStep::Login:
            return QStringLiteral("login");
        case SoakStep::Search:
            return QStringLiteral("search");
        case SoakStep::Patient:
            return QStringLiteral("patient");
        case SoakStep::Questionnaire:
            return QStringLiteral("questionnaire");
        case SoakStep::Send:
            break;
    }
    return QStringLiteral("send");
}

// SetFault keys its delay by this word, so that the planned step's request is the slow one.
QString CommandWord(SoakStep step) {
    switch (step) {
        case SoakStep::Login:
            return QStringLiteral("login");
        case SoakStep::Search:
            return QStringLiteral("searchpat");
        case SoakStep::Patient:
            return QStringLiteral("searchfragebogen");
        case SoakStep::Questionnaire:
            return QStringLiteral("getfragebogendata");
        case SoakStep::Send:
            break;
    }
    return QStringLiteral("setfragebogendata");
}

QStringList AllNames() {
    QStringList names;
    for (const auto& [kind, name] : kNames)
        names << QString::fromLatin1(name);
    return names;
}

// Each word here must also stand in kNames, because SoakOptions::parse takes the result of reading
// them unchecked.
QStringList RecoveringNames() {
    return {QStringLiteral("drop"), QStringLiteral("slow"), QStringLiteral("expired-session")};
}

}  // namespace soakfault
