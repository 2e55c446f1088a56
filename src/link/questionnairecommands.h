#pragma once

#include "link/earlieranswers.h"
#include "link/formrequest.h"
#include "link/practicetexts.h"
#include "link/questionnairelist.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

struct LinkContext;

// The questionnaire list of a patient and the loading of one questionnaire.
class QuestionnaireCommands {
public:
    explicit QuestionnaireCommands(LinkContext& context);

    // The questionnaire list of `patient`; false when nothing was sent because the link is busy.
    bool GetAnamneseboegen(const PatData& patient);
    void ReadGetAnamneseboegenResponse(const QByteArray& r, const PatData& patient);
    // One questionnaire for the patient of `request`; false when nothing was sent.
    bool GetPatAnamnesebogen(const FormRequest& request);
    void ReadGetAnamResponse(const QByteArray& r, const FormRequest& request);
    // The practice texts of the last questionnaire that brought them.
    const PracticeTexts& Texts() const { return texts; }
    QString GetPraxAbschlussText() const { return texts.abschluss; }
    void ForgetTexts() { texts = {}; }
    // Whether the form built from the last questionnaire stands; the screen flow says so
    // after each build. While it stands its staff member's password is kept.
    void FormShown(bool built);
    bool FormLoaded() const;

private:
    // The dates of earlier answers of the last list read, and the one of the form loaded.
    void NoteListDates(const PatData& patient, const QuestionnaireList& list);
    void NoteFormLoaded(const FormRequest& request);

    LinkContext& context;
    // From the last questionnaire list: patient number, and questionnaire -> last answers.
    QString listPatientId;
    QHash<QString, EarlierAnswers> listDates;
    PracticeTexts texts;
};
