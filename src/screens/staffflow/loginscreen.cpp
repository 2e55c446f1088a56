/*
 * Builds the staff login form, takes its texts from the label table and turns both the login
 * button and Return in the password field into loginRequested. It checks no credentials itself:
 * the input fields are reachable through the accessors, and the outcome is shown through
 * ShowSessionState, ShowVerbindung, LoginRefused and ClearFields. It starts without a practice and
 * with the white indicator, so the login button is disabled until a session state allows it.
 */
#include "screens/staffflow/loginscreen.h"

#include "platform/ui/touch/touchdropdown.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "settings/global.h"
#include "ui_loginscreen.h"

LoginScreen::LoginScreen(QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::LoginScreenForm>()) {
    form->setupUi(this);
    // The behaviour finds the tenant choice by this name; uic cannot give it a space.
    form->PraxAuswahl->setObjectName(QStringLiteral("Prax Auswahl"));
    TouchDropdown::PrepareAllLater(form->PraxAuswahl);
    form->loginNameLabel->setText(Global::GetLStr(QStringLiteral("loginname")));
    form->loginPwLabel->setText(Global::GetLStr(QStringLiteral("password")));
    form->mandantLabel->setText(Global::GetLStr(QStringLiteral("mandant")));
    form->loginButton->setText(Global::GetLStr(QStringLiteral("login")));
    // A login name must arrive as typed, so the on-screen keyboard is asked not to capitalise or
    // complete it.
    form->loginNameInputField->setInputMethodHints(Qt::ImhNoAutoUppercase |
                                                   Qt::ImhNoPredictiveText);
    // ImhSensitiveData asks the input method not to keep the typed password, for instance in its
    // word list.
    form->loginPwInputField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                 Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    connect(form->loginButton, &QPushButton::clicked, this, &LoginScreen::loginRequested);
    // Return emits the signal whatever the state of the login button, because ShowSessionState
    // switches only the button.
    connect(form->loginPwInputField, &QLineEdit::returnPressed, this, &LoginScreen::loginRequested);
    ShowSessionState(SessionState::NoPractice);
    ShowVerbindung(IndicatorState::White);
}

// Defined here, where ui_loginscreen.h makes Ui::LoginScreenForm a complete type; the unique_ptr
// needs that to delete the form.
LoginScreen::~LoginScreen() = default;

void LoginScreen::ShowSessionState(SessionState state) {
    // A login already made leaves the button enabled, so another can follow; NoPractice, for
    // example, disables it.
    form->loginButton->setEnabled(state == SessionState::SessionOpen ||
                                  state == SessionState::LoggedIn);
}

void LoginScreen::ShowVerbindung(IndicatorState state) {
    form->verbindungPunkt->setColor(LinkColors::of(state));
    form->verbindungText->setText(WordsFor(state));
}

QString LoginScreen::WordsFor(IndicatorState state) {
    // There is no default, so the compiler can warn when a new state is not handled. White leaves
    // the switch and gets the text for no connection below.
    switch (state) {
        case IndicatorState::Green:
            return Global::GetLStr(QStringLiteral("loginStatusConnected"));
        case IndicatorState::Yellow:
            return Global::GetLStr(QStringLiteral("loginStatusYellow"));
        case IndicatorState::Red:
            return Global::GetLStr(QStringLiteral("loginStatusRed"));
        case IndicatorState::White:
            break;
    }
    return Global::GetLStr(QStringLiteral("loginStatusNone"));
}

// setText, not clear(): clear() keeps what was typed in the field's undo history for the
// field's life, a password too, and the history grows with every login of the day.
void LoginScreen::LoginRefused() {
    form->loginPwInputField->setText(QString());
    // The login name stays, and the cursor goes to the emptied password field for the next try.
    form->loginPwInputField->setFocus(Qt::OtherFocusReason);
}

// Unlike LoginRefused it empties the name too and leaves the focus where it is.
void LoginScreen::ClearFields() {
    form->loginNameInputField->setText(QString());
    form->loginPwInputField->setText(QString());
}

// This and the following accessors hand out widgets that belong to the screen: callers must not
// delete them or use them after the screen is gone.
QComboBox* LoginScreen::mandantDropDown() const {
    return form->PraxAuswahl;
}

QLineEdit* LoginScreen::loginNameInputField() const {
    return form->loginNameInputField;
}

QLineEdit* LoginScreen::loginPwInputField() const {
    return form->loginPwInputField;
}

QPushButton* LoginScreen::loginButton() const {
    return form->loginButton;
}

QLabel* LoginScreen::statusText() const {
    return form->verbindungText;
}

IndicatorWidget* LoginScreen::verbindungPunkt() const {
    return form->verbindungPunkt;
}
