/*
 * Keeps the current patient and the chosen questionnaire and requests the form from ESConnect. A
 * questionnaire without earlier answers is requested at once; one with answers first opens the
 * take-over question, and the request goes out from LeereFragebogen after yes or no. The requests
 * use the stored patient, so SetPatient has to come before a choice.
 */
#include "screens/staffflow/anamneselogin.h"

#include "link/esconnect.h"
#include "link/patientsearch.h"
#include "link/questionnairelist.h"
#include "platform/logging.h"
#include "settings/global.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

AnamneseLogin::AnamneseLogin(Parts parts, QObject* parent) : QObject(parent), parts(parts) {
    // These three are used later without a null check, whereas the two selection screens may be
    // null.
    Q_ASSERT(this->parts.link && this->parts.abfrageLeerung && this->parts.abfrageText);
    // Yes takes the earlier answers over: nothing is emptied.
    connect(parts.ja, &QPushButton::clicked, this, [this] { LeereFragebogen(false); });
    connect(parts.nein, &QPushButton::clicked, this, [this] { LeereFragebogen(true); });
}

void AnamneseLogin::SetPatient(const PatData& newPatient, const QString& name) {
    patient = newPatient;
    patientName = name;
}

void AnamneseLogin::Clear() {
    patient = PatData();
    patientName.clear();
    lfdfragebogen.clear();
    anamDatum.clear();
    CloseQuestion();
}

void AnamneseLogin::LadeAnamneseBogen(const QString& chosen, bool answers, const QString& datum) {
    // A choice made while the question is open is dropped; otherwise the answer would apply to a
    // questionnaire the question was not asked about.
    if (QuestionOpen())
        return;
    lfdfragebogen = chosen;
    anamDatum = datum;
    if (!answers) {
        parts.link->GetPatAnamnesebogen({patient, patientName, lfdfragebogen, false});
        return;
    }
    QString pattern = Global::GetLStr(QStringLiteral("takeOverQuestion"));
    // With no pattern in the label table, TakeOverQuestion falls back to its own default text.
    const QString question =
        pattern.isEmpty() ? TakeOverQuestion(anamDatum) : TakeOverQuestion(anamDatum, pattern);
    // Whose earlier answers: the question names the patient on a line of its own.
    const QString identity = PatientIdentity();
    parts.abfrageText->setText(identity.isEmpty() ? question : identity + u'\n' + question);
    parts.abfrageLeerung->show();
    parts.abfrageLeerung->raise();
    for (QWidget* screen : {parts.anamneseAuswahl, parts.vorhandeneAnamneseAuswahl})
        if (screen)
            screen->setEnabled(false);
}

void AnamneseLogin::LeereFragebogen(bool leeren) {
    // The first answer closes the question, so a second click finds it closed and sends no second
    // request.
    if (!QuestionOpen())
        return;
    parts.link->GetPatAnamnesebogen({patient, patientName, lfdfragebogen, leeren});
    CloseQuestion();
}

QString AnamneseLogin::PatientIdentity() const {
    return PatientSearch::Identity(patient, Global::GetLStr(QStringLiteral("patientBorn")),
                                   Global::GetLStr(QStringLiteral("patientNumber")));
}

bool AnamneseLogin::QuestionOpen() const {
    // The widget's own hidden flag is the only record of this state. Unlike isVisible(),
    // isHidden() does not turn with a parent's visibility, so a question on a covered screen still
    // counts as open.
    return !parts.abfrageLeerung->isHidden();
}

void AnamneseLogin::CloseQuestion() {
    parts.abfrageLeerung->hide();
    for (QWidget* screen : {parts.anamneseAuswahl, parts.vorhandeneAnamneseAuswahl})
        if (screen)
            screen->setEnabled(true);
}
