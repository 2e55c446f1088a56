/*
 * Lays a password prompt over its parent and emits confirmed once the check handed in accepts the
 * entry. Ask and AskWith open it, the OK button and the Return key both lead to Confirm, and
 * Cancel closes it without a signal. Confirm asks the lockout before the check and records the
 * outcome there. The lockout is not attached to any settings here, so its count lives as long as
 * the prompt and survives closing and reopening it.
 */
#include "screens/options/staffpasswordprompt.h"

#include "settings/global.h"
#include "ui_staffpassword.h"

#include <QEvent>

#include <cmath>

StaffPasswordPrompt::StaffPasswordPrompt(Check check, QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::StaffPasswordForm>()), check(std::move(check)) {
    // The timer must run before the default clock reads it; the clock then gives seconds since
    // construction, until setClock replaces it.
    running.start();
    clock = [this] { return running.elapsed() / 1000.0; };
    form->setupUi(this);
    form->staffPasswordTitel->setText(Global::GetLStr(QStringLiteral("staffPasswordTitle")));
    form->staffPasswordOk->setText(Global::GetLStr(QStringLiteral("ok")));
    form->staffPasswordCancel->setText(Global::GetLStr(QStringLiteral("cancel")));
    form->staffPasswordField->setAccessibleName(Global::GetLStr(QStringLiteral("password")));
    form->staffPasswordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                  Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    connect(form->staffPasswordOk, &QPushButton::clicked, this, &StaffPasswordPrompt::Confirm);
    connect(form->staffPasswordField, &QLineEdit::returnPressed, this,
            &StaffPasswordPrompt::Confirm);
    connect(form->staffPasswordCancel, &QPushButton::clicked, this, &StaffPasswordPrompt::Cancel);
    // The prompt sits in no layout of its parent, so it watches the parent's resize events to keep
    // covering it.
    if (parent)
        parent->installEventFilter(this);
    hide();
}

StaffPasswordPrompt::~StaffPasswordPrompt() = default;

void StaffPasswordPrompt::Ask(const QString& loginName) {
    AskWith(Global::GetLStr(QStringLiteral("staffPasswordTitle")),
            Global::GetLStr(QStringLiteral("staffPasswordText")).arg(loginName));
}

// The field is emptied with setText: clear() would keep the password typed in the field's
// undo history.
void StaffPasswordPrompt::AskWith(const QString& title, const QString& text) {
    form->staffPasswordTitel->setText(title);
    form->staffPasswordText->setText(text);
    form->staffPasswordField->setText(QString());
    form->staffPasswordError->clear();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    form->staffPasswordField->setFocus(Qt::OtherFocusReason);
    // Reopening does not end a lock: the remaining wait is shown at once.
    if (lockout_.IsLocked(clock()))
        ShowWait();
}

void StaffPasswordPrompt::Cancel() {
    form->staffPasswordField->setText(QString());
    form->staffPasswordError->clear();
    hide();
}

void StaffPasswordPrompt::Confirm() {
    // The entry is copied out before the field is emptied, so the field ends up empty whether the
    // entry is refused, wrong or right.
    const QString candidate = form->staffPasswordField->text();
    form->staffPasswordField->setText(QString());
    form->staffPasswordField->setFocus(Qt::OtherFocusReason);
    // Locked: not even the right password is compared.
    if (lockout_.IsLocked(clock())) {
        ShowWait();
        return;
    }
    // Without a check every entry is refused and, unless empty, counted as wrong.
    if (!check || !check(candidate)) {
        // An empty entry is no guess.
        if (!candidate.isEmpty())
            lockout_.RecordFailure(clock());
        // Asked again because the failure just recorded may have started a lock: with the default
        // limit, the third wrong entry shows the 30 s wait instead of the wrong-password text.
        if (lockout_.IsLocked(clock()))
            ShowWait();
        else
            form->staffPasswordError->setText(
                Global::GetLStr(QStringLiteral("staffPasswordWrong")));
        return;
    }
    lockout_.RecordSuccess();
    form->staffPasswordError->clear();
    // Hidden before the signal, so a receiver that opens the prompt again does not have it closed
    // afterwards.
    hide();
    emit confirmed();
}

// Writes the wait as it stands at the call; the number does not count down by itself. It is
// rounded up, so 0.3 s left reads as 1 and not as 0.
void StaffPasswordPrompt::ShowWait() {
    const int seconds = int(std::ceil(lockout_.SecondsLeft(clock())));
    form->staffPasswordError->setText(
        Global::GetLMStr(QStringLiteral("optionPasswordLocked")).arg(seconds));
}

bool StaffPasswordPrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still handles its own resize.
    return QFrame::eventFilter(watched, event);
}

QLineEdit* StaffPasswordPrompt::passwordField() const {
    return form->staffPasswordField;
}

QPushButton* StaffPasswordPrompt::okButton() const {
    return form->staffPasswordOk;
}

QPushButton* StaffPasswordPrompt::cancelButton() const {
    return form->staffPasswordCancel;
}

QLabel* StaffPasswordPrompt::errorText() const {
    return form->staffPasswordError;
}
