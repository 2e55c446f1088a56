#pragma once

#include "link/patdata.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MessageOverlay;
class QPushButton;

// The behaviour of one patient button of the patient choice: it owns the patient's data, and
// a click asks for the patient's questionnaires (loadRequested).
class ButtonLoadPatient : public QObject {
    Q_OBJECT
public:
    ButtonLoadPatient(QPushButton* button, MessageOverlay* overlay);

    // "patNr | name", on the button's first child.
    void SetText(const QString& text);
    // Shows the progress text; the patient becomes the current one only when its list request
    // goes out (LadeBogen).
    void LoadPatient();
    // Asks whoever shows the patient choice for this patient's questionnaires.
    void LadeBogen();

    PatData Patient() const { return {patNName, patVName, patGeb, patNr}; }

    QString patNr;
    QString patName;
    QString patGeb;
    QString patNName;
    QString patVName;

signals:
    void loadRequested(const ButtonLoadPatient& button);

private:
    QPointer<QPushButton> button;
    MessageOverlay* overlay;
};
