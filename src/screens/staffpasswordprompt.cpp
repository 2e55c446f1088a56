/*
 * Covers its parent with a password question and emits confirmed() once the check given to the
 * constructor accepts the entry. Ask opens it with empty fields; the OK button and the return key
 * both lead to Confirm, which either closes the prompt or shows the error and waits for another
 * try. Cancel closes it without a signal. What was typed is cleared from the field on each of
 * these ways.
 */
#include "screens/staffpasswordprompt.h"

#include "settings/global.h"
#include "ui_staffpassword.h"

#include <QEvent>

StaffPasswordPrompt::StaffPasswordPrompt(Check check, QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::StaffPasswordForm>()), check(std::move(check)) {
    form->setupUi(this);
    form->staffPasswordTitel->setText(Global::GetLStr(QStringLiteral("staffPasswordTitle")));
    form->staffPasswordOk->setText(Global::GetLStr(QStringLiteral("ok")));
    form->staffPasswordCancel->setText(Global::GetLStr(QStringLiteral("cancel")));
    form->staffPasswordField->setAccessibleName(Global::GetLStr(QStringLiteral("password")));
    // The hints ask the on-screen keyboard not to store or predict the text and not to start it
    // with a capital, which would spoil a password.
    form->staffPasswordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                  Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    connect(form->staffPasswordOk, &QPushButton::clicked, this, &StaffPasswordPrompt::Confirm);
    connect(form->staffPasswordField, &QLineEdit::returnPressed, this,
            &StaffPasswordPrompt::Confirm);
    connect(form->staffPasswordCancel, &QPushButton::clicked, this, &StaffPasswordPrompt::Cancel);
    // Watching the parent lets eventFilter keep the prompt as large as the parent, for instance
    // when the tablet is turned.
    if (parent)
        parent->installEventFilter(this);
    hide();
}

StaffPasswordPrompt::~StaffPasswordPrompt() = default;

void StaffPasswordPrompt::Ask(const QString& loginName) {
    form->staffPasswordText->setText(
        Global::GetLStr(QStringLiteral("staffPasswordText")).arg(loginName));
    form->staffPasswordField->clear();
    form->staffPasswordError->clear();
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    form->staffPasswordField->setFocus(Qt::OtherFocusReason);
}

void StaffPasswordPrompt::Cancel() {
    form->staffPasswordField->clear();
    form->staffPasswordError->clear();
    hide();
}

void StaffPasswordPrompt::Confirm() {
    const QString candidate = form->staffPasswordField->text();
    // Emptied before the check, so the entry is gone from the field whatever the outcome, and a
    // new try starts from nothing.
    form->staffPasswordField->clear();
    // Without a check function every entry is refused.
    if (!check || !check(candidate)) {
        form->staffPasswordError->setText(Global::GetLStr(QStringLiteral("staffPasswordWrong")));
        form->staffPasswordField->setFocus(Qt::OtherFocusReason);
        return;
    }
    form->staffPasswordError->clear();
    // Hidden before the signal, so that whoever handles confirmed() finds the prompt already
    // closed.
    hide();
    emit confirmed();
}

bool StaffPasswordPrompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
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
