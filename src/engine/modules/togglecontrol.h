#pragma once

#include <QObject>
#include <QPointer>

#include <QAbstractButton>

class QWidget;

// Keeps the "Ja" and "Nein" toggles of a module apart: turning one on turns the other off;
// both may be off, so a question can stay unanswered.
class ToggleControl : public QObject {
    Q_OBJECT
public:
    // Sits on the module's root and listens to its toggles "Ja" and "Nein" at once, so the
    // rule also holds on pages that have never been shown.
    explicit ToggleControl(QWidget* moduleRoot);

    QAbstractButton* ja() const { return ja_; }
    QAbstractButton* nein() const { return nein_; }

private:
    QPointer<QAbstractButton> ja_;
    QPointer<QAbstractButton> nein_;
};
