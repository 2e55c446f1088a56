#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

class AnamneseLogin;
class QLabel;
class QPushButton;

// The behaviour of one questionnaire button of either selection list.
class LoadAnamnesebogen : public QObject {
    Q_OBJECT
public:
    LoadAnamnesebogen(QPushButton* button, AnamneseLogin* login);

    void LadeBogen();

    QString lfdfragebogen;
    bool answers = false;
    QString anamDatum;
    QDate date;

private:
    QPointer<QPushButton> button;
    QPointer<AnamneseLogin> login;
};
