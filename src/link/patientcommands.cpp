// The patient search of the link: the command and the reading of its hits.
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "link/patientsearch.h"
#include "platform/logging.h"

bool ESConnect::SearchPat(const QString& searchStr) {
    if (state.bAlreadyCallingEService || searchStr.trimmed().isEmpty())
        return false;
    emit progressShown(parts.environment->GetLStr("navSearch"));
    return SendCommand(
        PatientSearch::Command(state.sessionID, searchStr, parts.environment->SearchMaxCount(),
                               state.offset),
        OfThisGeneration("searchpat", [this](const QByteArray& r) { ReadSearchPatsResponse(r); }),
        FailureOfThisGeneration("searchpat"));
}

void ESConnect::ReadSearchPatsResponse(const QByteArray& r) {
    ReadAnswer(r,
               [this](const nlohmann::ordered_json& answer) { ReadPatientSearchResults(answer); });
}

void ESConnect::ReadPatientSearchResults(const nlohmann::ordered_json& jsonResponse) {
    Result<QList<PatData>> hits =
        PatientSearch::ReadPatientSearchResults(jsonResponse, MessageText("unknownError"));
    if (!hits) {
        state.errMsg = hits.error();
        if (!CheckForSession())
            ShowFailure(state.errMsg, LinkRetry::None);
        return;
    }
    state.patients = hits.value();
    emit patientsFound(state.patients);
    emit progressEnded();
}
