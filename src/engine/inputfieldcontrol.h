#pragma once

#include <QObject>

class QLineEdit;

// Puts the first character of a name field in upper case, at start and after every change.
class InputFieldControl : public QObject {
    Q_OBJECT
public:
    explicit InputFieldControl(QLineEdit* field);

private:
    void Capitalise();

    QLineEdit* field_;
};
