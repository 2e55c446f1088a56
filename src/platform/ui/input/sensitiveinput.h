#pragma once

#include <QObject>

class QWidget;

// Tells the input method that nothing typed into this app may be kept: no learned words, no
// user dictionary. Patients type illnesses, medicines and names; a keyboard that learned them
// would store them and offer them to the next patient.
//
// Watches the application while it lives and marks every text entry widget with
// Qt::ImhSensitiveData when it is polished and again when it takes the focus (a change of
// echo mode rewrites a field's hints).
class SensitiveInput : public QObject {
    Q_OBJECT
public:
    explicit SensitiveInput(QObject* parent = nullptr);
    ~SensitiveInput() override;

    static bool IsTextEntry(const QWidget* widget);
    static void Mark(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
