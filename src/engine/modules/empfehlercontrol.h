#pragma once

#include <QObject>
#include <QPointer>

#include <QComboBox>
#include <QLineEdit>

// Shows the referral module's free-text field exactly while one of the two fixed options
// ("pers. Empfehlung", "überwiesen von") is chosen.
class EmpfehlerControl : public QObject {
    Q_OBJECT
public:
    // Sits on the dropdown and finds the sibling field "Input Field".
    explicit EmpfehlerControl(QComboBox* dropdown);

    void UpdateField();

private:
    QPointer<QComboBox> dropdown_;
    QPointer<QLineEdit> field_;
};
