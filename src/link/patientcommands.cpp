/*
 * Sends the patient search over the command channel and turns the answer into signals of the link.
 * SearchPat passes two callbacks bound to the current request generation, one for the answer and
 * one for a failure. The answer runs through the channel's ReadAnswer into
 * ReadPatientSearchResults, which puts the hits into the shared LinkState before it emits them.
 */
#include "link/patientcommands.h"

#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkenvironment.h"
#include "link/linkstate.h"
#include "link/patientsearch.h"
#include "link/requestgeneration.h"

PatientCommands::PatientCommands(LinkContext& context) : context(context) {}

bool PatientCommands::SearchPat(const QString& searchStr) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService || searchStr.trimmed().isEmpty())
        return false;
    CommandChannel& channel = context.link.Channel();
    RequestGeneration& generations = context.link.Generations();
    emit context.link.progressShown(channel.Text("navSearch"));
    return channel.SendCommand(
        PatientSearch::Command(state.sessionID, searchStr,
                               PatientSearch::HitsToAskFor(context.environment.SearchMaxCount()),
                               state.offset),
        generations.OfThisGeneration("searchpat",
                                     [this](const QByteArray& r) { ReadSearchPatsResponse(r); }),
        generations.FailureOfThisGeneration("searchpat"));
}

void PatientCommands::ReadSearchPatsResponse(const QByteArray& r) {
    context.link.Channel().ReadAnswer(
        r, [this](const nlohmann::ordered_json& answer) { ReadPatientSearchResults(answer); });
}

void PatientCommands::ReadPatientSearchResults(const nlohmann::ordered_json& jsonResponse) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    Result<QList<PatData>> hits =
        PatientSearch::ReadPatientSearchResults(jsonResponse, channel.MessageText("unknownError"));
    if (!hits) {
        state.errMsg = hits.error();
        // ShowFailure runs only when CheckForSession returns false. The return leaves the patients
        // of the previous search in the state.
        if (!channel.CheckForSession())
            channel.ShowFailure(state.errMsg, LinkRetry::None);
        return;
    }
    state.patients = hits.value();
    // With a cap of 50 the command asked for 51 hits: 51 in the answer leave 50 in state.patients
    // and set more, so the cut has to come before the signal.
    const bool more =
        PatientSearch::KeepShown(state.patients, context.environment.SearchMaxCount());
    emit context.link.patientsFound(state.patients, more);
    emit context.link.progressEnded();
}
