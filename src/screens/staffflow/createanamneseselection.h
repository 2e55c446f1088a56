#pragma once

#include "link/patdata.h"
#include "link/questionnairelist.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class AnamneseLogin;
class QLabel;
class QAbstractButton;
class QPushButton;
class QWidget;

// Builds the two selection lists from a questionnaire list: every questionnaire in the
// practice server's order, and those answered before, newest first. A new list replaces
// both completely.
class CreateAnamneseSelection : public QObject {
    Q_OBJECT
public:
    CreateAnamneseSelection(QWidget* firstList, QWidget* anamVorhandenContent, AnamneseLogin* login,
                            QObject* parent = nullptr);

    void CreateButtonList(const QuestionnaireList& results);
    void ResetListe();
    bool Antwortvorhanden() const { return antwortvorhanden; }

    QList<QPushButton*> FirstListButtons() const;
    // The line at the top of a list that names the patient; nullptr while the list is empty.
    static QLabel* PatientLine(const QWidget* list);
    QList<QPushButton*> AnsweredButtons() const;

    // Gives a new questionnaire button the practice colour while it is adopted.
    std::function<void(QAbstractButton*)> colorNewButton;

private:
    QPushButton* NewButton(QWidget* list, const QuestionnaireListEntry& entry);
    void NewPatientLine(QWidget* list, const QString& identity);
    void SortButtons(const QuestionnaireList& results);

    QPointer<QWidget> firstList;
    QPointer<QWidget> anamVorhandenContent;
    QPointer<AnamneseLogin> login;
    int schriftgroesse = 0;
    bool antwortvorhanden = false;
};
