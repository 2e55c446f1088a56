#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The faults a soak round may meet, and the step of the round before which each is set.
enum class SoakFault {
    None,
    DroppedRequest,    // the connection drops before the request reaches the practice
    LostConfirmation,  // the answers are stored, their confirmation never arrives
    SlowAnswer,        // the practice answers later than the app's transfer limit (not a send)
    SlowSend,          // the answers are stored, their confirmation comes after the limit
    ExpiredSession,    // the practice server's session has run out
    Restart,           // practice-sim stops and starts again on the same database
};

// The request each step of a round sends, in the order of the round.
enum class SoakStep { Login, Search, Patient, Questionnaire, Send };

namespace soakfault {

QString Name(SoakFault fault);
std::optional<SoakFault> FromName(const QString& name);
QString StepName(SoakStep step);
// The practice server's command word of the step's request.
QString CommandWord(SoakStep step);
// The names of all faults but None, in order.
QStringList AllNames();
// The faults that the app is known to finish a round after.
QStringList RecoveringNames();

}  // namespace soakfault
