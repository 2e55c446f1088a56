// The questionnaire list and the loading of one questionnaire.
#include "link/commandtexts.h"
#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "platform/logging.h"

bool ESConnect::GetAnamneseboegen(const PatData& patient) {
    if (state.bAlreadyCallingEService)
        return false;
    // No progress text of its own: the patient button has shown one.
    return SendCommand(CommandTexts::searchFragebogen(state.sessionID, patient.id, mdid),
                       OfThisGeneration("searchfragebogen",
                                        [this, patient](const QByteArray& r) {
                                            ReadGetAnamneseboegenResponse(r, patient);
                                        }),
                       FailureOfThisGeneration("searchfragebogen"));
}

void ESConnect::ReadGetAnamneseboegenResponse(const QByteArray& r, const PatData& patient) {
    const std::optional<nlohmann::ordered_json> answer = OpenAnswer(r);
    state.errMsg = HandleErrors(answer);
    if (QuestionnaireList::NoQuestionnairePrepared(answer)) {
        state.errMsg = MessageText(QuestionnaireList::kNoQuestionnaireKey);
        if (state.errMsg.isEmpty())
            state.errMsg = QString::fromUtf8(QuestionnaireList::kNoQuestionnaireText);
    }
    if (state.errMsg.isEmpty() && answer) {
        // Read completely before anything is shown: a broken list never leaves half a list.
        const Result<QuestionnaireList> list =
            QuestionnaireList::Read(*answer, MessageText("unknownError"));
        if (list) {
            NoteListDates(patient, list.value());
            emit questionnaireListArrived(patient, list.value());
            emit progressEnded();
        } else {
            state.errMsg = list.error();
        }
    }
    if (!state.errMsg.isEmpty())
        ReportCommandFailure(answer.has_value());
    state.bAlreadyCallingEService = false;
    NoteSessionState();
}

bool ESConnect::GetPatAnamnesebogen(const FormRequest& request) {
    if (state.bAlreadyCallingEService)
        return false;
    QString progress = parts.environment->GetLStr("anamSearch");
    if (progress.isEmpty())
        progress = parts.environment->GetLStr("pleaseWait");
    emit progressShown(progress);
    return SendCommand(
        CommandTexts::getFragebogenData(state.sessionID, request.patient.id, request.lfdfragebogen,
                                        mdid),
        OfThisGeneration("getfragebogendata",
                         [this, request](const QByteArray& r) { ReadGetAnamResponse(r, request); }),
        FailureOfThisGeneration("getfragebogendata"));
}

void ESConnect::ReadGetAnamResponse(const QByteArray& r, const FormRequest& request) {
    ReadAnswer(r, [&](const nlohmann::ordered_json& answer) {
        const QuestionnaireLoad load = QuestionnaireLoad::Prepare(answer, !ansicht, request.leeren);
        // Kept until a later questionnaire brings others.
        if (load.einleitung)
            praxEinleitungText = *load.einleitung;
        if (load.hinweis)
            praxAbschlussText = *load.hinweis;
        NoteFormLoaded(request);
        emit questionnaireArrived(request, load);
    });
}

void ESConnect::NoteListDates(const PatData& patient, const QuestionnaireList& list) {
    listPatientId = patient.id;
    listDates.clear();
    for (const QuestionnaireListEntry& entry : list.entries)
        listDates.insert(entry.lfdfragebogen, EarlierAnswers::Of(entry));
}

void ESConnect::NoteFormLoaded(const FormRequest& request) {
    sendCheck = {};
    const bool listRead =
        request.patient.id == listPatientId && listDates.contains(request.lfdfragebogen);
    formLoaded = SendCheck{false, request.patient.id, request.lfdfragebogen, listRead,
                           listDates.value(request.lfdfragebogen)};
}
