#pragma once

#include "link/patdata.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ManageLogin;
class MessageOverlay;
class QPushButton;

// The behaviour of one patient button of the patient choice: it owns the patient's data, and
// a click asks for the patient's questionnaires.
class ButtonLoadPatient : public QObject {
    Q_OBJECT
public:
    ButtonLoadPatient(QPushButton* button, ManageLogin* login, MessageOverlay* overlay);

    // "patNr | name", on the button's first child.
    void SetText(const QString& text);
    // Shows the progress text; the patient becomes the current one only when its list request
    // goes out (LadeBogen).
    void LoadPatient();
    void LadeBogen();

    PatData Patient() const { return {patNName, patVName, patGeb, patNr}; }

    QString patNr;
    QString patName;
    QString patGeb;
    QString patNName;
    QString patVName;

private:
    QPointer<QPushButton> button;
    QPointer<ManageLogin> login;
    MessageOverlay* overlay;
};
