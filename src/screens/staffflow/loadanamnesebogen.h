#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;

// The behaviour of one questionnaire button of either selection list: a click asks for this
// questionnaire (loadRequested).
class LoadAnamnesebogen : public QObject {
    Q_OBJECT
public:
    explicit LoadAnamnesebogen(QPushButton* button);

    void LadeBogen();

    QString lfdfragebogen;
    bool answers = false;
    QString anamDatum;
    QDate date;

signals:
    void loadRequested(const LoadAnamnesebogen& chosen);

private:
    QPointer<QPushButton> button;
};
