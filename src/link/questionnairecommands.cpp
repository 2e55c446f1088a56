/*
 * Fetches a patient's questionnaire list and then single questionnaires, and reports both through
 * signals of the link. Each command is refused while the link is busy and binds its callbacks to
 * the current request generation. The list answer leaves its patient number and dates of earlier
 * answers behind in members; loading a form looks them up to fill the SendCheck in the shared
 * LinkState. The practice texts likewise outlive the single answer.
 */
#include "link/questionnairecommands.h"

#include "link/commandchannel.h"
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkcontext.h"
#include "link/linkstate.h"
#include "link/login.h"
#include "link/questionnaireload.h"
#include "link/requestgeneration.h"

QuestionnaireCommands::QuestionnaireCommands(LinkContext& context) : context(context) {}

bool QuestionnaireCommands::GetAnamneseboegen(const PatData& patient) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService)
        return false;
    RequestGeneration& generations = context.link.Generations();
    // No progress text of its own: the patient button has shown one.
    return context.link.Channel().SendCommand(
        CommandTexts::searchFragebogen(state.sessionID, patient.id, context.link.Login().GetMdid()),
        generations.OfThisGeneration(
            "searchfragebogen",
            [this, patient](const QByteArray& r) { ReadGetAnamneseboegenResponse(r, patient); }),
        generations.FailureOfThisGeneration("searchfragebogen"));
}

void QuestionnaireCommands::ReadGetAnamneseboegenResponse(const QByteArray& r,
                                                          const PatData& patient) {
    LinkState& state = context.state;
    CommandChannel& channel = context.link.Channel();
    // The answer is taken apart here step by step, because error 2 gets its own message in place
    // of the one HandleErrors returned.
    const std::optional<nlohmann::ordered_json> answer = channel.OpenAnswer(r);
    state.errMsg = channel.HandleErrors(answer);
    if (QuestionnaireList::NoQuestionnairePrepared(answer)) {
        // The message table is asked first and the built-in German text second, so errMsg is
        // filled and the list branch below is skipped.
        state.errMsg = channel.MessageText(QuestionnaireList::kNoQuestionnaireKey);
        if (state.errMsg.isEmpty())
            state.errMsg = QString::fromUtf8(QuestionnaireList::kNoQuestionnaireText);
    }
    if (state.errMsg.isEmpty() && answer) {
        // Read completely before anything is shown: a broken list never leaves half a list.
        const Result<QuestionnaireList> list =
            QuestionnaireList::Read(*answer, channel.MessageText("unknownError"));
        if (list) {
            // The dates are stored before the signal, so that they are in place if a receiver goes
            // on to load a form.
            NoteListDates(patient, list.value());
            emit context.link.questionnaireListArrived(patient, list.value());
            emit context.link.progressEnded();
        } else {
            state.errMsg = list.error();
        }
    }
    if (!state.errMsg.isEmpty())
        channel.ReportCommandFailure(answer.has_value());
    // Reached on success and on failure, after the signals. A command that a receiver starts
    // directly from one of them runs its busy check before this line.
    state.bAlreadyCallingEService = false;
    channel.NoteSessionState();
}

bool QuestionnaireCommands::GetPatAnamnesebogen(const FormRequest& request) {
    LinkState& state = context.state;
    if (state.bAlreadyCallingEService)
        return false;
    CommandChannel& channel = context.link.Channel();
    RequestGeneration& generations = context.link.Generations();
    QString progress = channel.Text("anamSearch");
    if (progress.isEmpty())
        progress = channel.Text("pleaseWait");
    emit context.link.progressShown(progress);
    // The request is captured by value, because the answer may arrive after this call has returned
    // and the caller's object is gone.
    return channel.SendCommand(
        CommandTexts::getFragebogenData(state.sessionID, request.patient.id, request.lfdfragebogen,
                                        context.link.Login().GetMdid()),
        generations.OfThisGeneration(
            "getfragebogendata",
            [this, request](const QByteArray& r) { ReadGetAnamResponse(r, request); }),
        generations.FailureOfThisGeneration("getfragebogendata"));
}

void QuestionnaireCommands::ReadGetAnamResponse(const QByteArray& r, const FormRequest& request) {
    context.link.Channel().ReadAnswer(r, [&](const nlohmann::ordered_json& answer) {
        // The second argument is classicLayout, hence the negation: with the print layout it is
        // false.
        const QuestionnaireLoad load =
            QuestionnaireLoad::Prepare(answer, !context.link.PrintLayout(), request.leeren);
        // Kept until a later questionnaire brings others.
        if (load.einleitung)
            texts.einleitung = *load.einleitung;
        if (load.hinweis)
            texts.abschluss = *load.hinweis;
        // Recorded before the signal, so receivers already find the state describing this form.
        NoteFormLoaded(request);
        emit context.link.questionnaireArrived(request, load, texts);
    });
}

// Replaces what the previous list left, so dates of two patients never mix. The key is the
// questionnaire number as delivered, blanks included; if a number occurs twice, the later entry
// wins.
void QuestionnaireCommands::NoteListDates(const PatData& patient, const QuestionnaireList& list) {
    listPatientId = patient.id;
    listDates.clear();
    for (const QuestionnaireListEntry& entry : list.entries)
        listDates.insert(entry.lfdfragebogen, EarlierAnswers::Of(entry));
}

// The flag sits in the shared state because Relogin clears it there too when the practice is
// forgotten.
void QuestionnaireCommands::FormShown(bool built) {
    context.state.uiLoaded = built;
}

bool QuestionnaireCommands::FormLoaded() const {
    return context.state.uiLoaded;
}

void QuestionnaireCommands::NoteFormLoaded(const FormRequest& request) {
    LinkState& state = context.state;
    // The check of the previous form must not carry over to the new one.
    state.sendCheck = {};
    // Both parts must hold: after a list for patient 1010, a form for patient 1011 gives false
    // even if the questionnaire number occurs in that list. For a number the list lacks, value()
    // below yields a default-constructed EarlierAnswers.
    const bool listRead =
        request.patient.id == listPatientId && listDates.contains(request.lfdfragebogen);
    state.formLoaded = SendCheck{false, request.patient.id, request.lfdfragebogen, listRead,
                                 listDates.value(request.lfdfragebogen)};
}
