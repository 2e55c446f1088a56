#pragma once

// The patient's half of the round in the app's main window against practice-sim: paging,
// answering, sending, signing; and what the sim stored.
#include "integration/staffroundfixture.h"
#include "sim/simdatabase.h"

#include <QList>
#include <QPoint>
#include <QStringList>

class LoadUI;
class SeitenAnzahlAnzeige;

class PatientSide : public StaffRound {
protected:
    // Login (tenant by its index in the dropdown), search, the patient's button and the
    // questionnaire button starting with `questionnaire`; the introduction closed.
    void openForm(const QString& patNr, const QString& questionnaire = QStringLiteral(" 1 - "),
                  int tenant = 0);
    LoadUI& form();
    SeitenAnzahlAnzeige& pages();
    int page();
    void answerYes(const QString& entry);
    void answerText(const QString& entry, const QString& text);
    void forward();
    void back();
    // A horizontal mouse drag across the page by `dx` pixels, a frame for each phase.
    void swipe(int dx);
    void goToLastPage();
    // By the arrows.
    void goToPage(int target);
    // All mandatory answers but `leftOut` (none when empty).
    void answerMandatory(const QString& leftOut = QString());
    void pressSend();
    // Synthetic strokes on the open signature screen, then its done control; the signed pad
    // saved as `screenshot` when screenshots are asked for.
    void signOnPad(const QString& screenshot = QString());
    // Every text a widget of the window shows.
    QStringList widgetTexts() const;
    void setSignatureSetting(bool on);

    // What the sim stored since the seed.
    QList<SubmissionRow> submissions();
    QList<SendAttemptRow> attempts();
};
