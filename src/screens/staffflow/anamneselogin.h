#pragma once

#include "link/patdata.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ESConnect;
class QLabel;
class QPushButton;
class QWidget;

// The selection controller: the current patient, the questionnaire chosen last and the
// take-over question for earlier answers. While the question is open both selection screens
// refuse input; it is answered only through its two controls.
class AnamneseLogin : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ESConnect* link = nullptr;
        QWidget* abfrageLeerung = nullptr;
        QLabel* abfrageText = nullptr;
        QPushButton* ja = nullptr;
        QPushButton* nein = nullptr;
        QWidget* anamneseAuswahl = nullptr;
        QWidget* vorhandeneAnamneseAuswahl = nullptr;
    };

    explicit AnamneseLogin(Parts parts, QObject* parent = nullptr);

    // The patient whose list request has just gone out.
    void SetPatient(const PatData& patient, const QString& patientName);
    // Forgets the patient and closes the question (every teardown).
    void Clear();

    void LadeAnamneseBogen(const QString& lfdfragebogen, bool answers, const QString& anamDatum);
    // `leeren`: the earlier answers are emptied before the form is built.
    void LeereFragebogen(bool leeren);
    bool QuestionOpen() const;

    const PatData& Patient() const { return patient; }
    const QString& PatientName() const { return patientName; }
    // Who the patient is, in words for the screens that name them.
    QString PatientIdentity() const;
    const QString& Lfdfragebogen() const { return lfdfragebogen; }
    const QString& AnamDatum() const { return anamDatum; }

private:
    void CloseQuestion();

    Parts parts;
    PatData patient;
    QString patientName;
    QString lfdfragebogen;
    QString anamDatum;
};
