/*
 * Fills the login form with its texts and passes the name and password typed there to the link.
 * Nothing can be sent until connectLink has handed in the link. From then on the link's signals
 * drive the status line and the button through showStatus, which keeps the last state so that
 * LoginAccepted can draw it again with the user's name.
 */
#include "app/loginpanel.h"

#include "link/esconnect.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "ui_loginpanel.h"

LoginPanel::LoginPanel(QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::LoginPanelForm>()) {
    form->setupUi(this);
    form->loginNameLabel->setText(Global::GetLStr(QStringLiteral("loginname")));
    form->loginPwLabel->setText(Global::GetLStr(QStringLiteral("password")));
    form->mandantLabel->setText(Global::GetLStr(QStringLiteral("mandant")));
    form->LoginTitel->setText(Global::GetLStr(QStringLiteral("login")));
    form->loginButton->setText(Global::GetLStr(QStringLiteral("login")));
    form->loginNameInputField->setInputMethodHints(Qt::ImhNoAutoUppercase |
                                                   Qt::ImhNoPredictiveText);
    // setInputMethodHints replaces the whole set, so hiding the text is asked for here together
    // with the other hints.
    form->loginPwInputField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                 Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    showStatus(SessionState::NoPractice);
}

// Defined here, where Ui::LoginPanelForm is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
LoginPanel::~LoginPanel() = default;

// Call it once: a second call would connect the signals again, and one click would then log in
// twice.
void LoginPanel::connectLink(ESConnect* link) {
    esConnect = link;
    connect(form->loginButton, &QPushButton::clicked, this, [this] { LetMeLogin(); });
    connect(form->loginPwInputField, &QLineEdit::returnPressed, this, [this] { LetMeLogin(); });
    connect(link, &ESConnect::sessionStateChanged, this, &LoginPanel::showStatus);
    connect(link, &ESConnect::loginAccepted, this,
            [this](const QString& loginName) { LoginAccepted(loginName); });
    // The signal reports only later changes, so the state the link has already reached is fetched
    // here.
    showStatus(link->GetSessionState());
}

// Without an open session nothing is sent; the status line says why.
void LoginPanel::LetMeLogin() {
    if (!esConnect)
        return;
    const QString name = form->loginNameInputField->text();
    const QString pw = form->loginPwInputField->text();
    // Kept in memory for the automatic login after a lost connection.
    esConnect->RememberLogin(name, pw);
    // The button is disabled without an open session, but the Return key in the password field
    // still gets here.
    if (!esConnect->KorviSessionOK())
        return;
    esConnect->DoLogin(name, pw);
    // Stored as soon as the login is sent, not when it is accepted; the index is -1 when nothing
    // is selected.
    Global::SetSettingInt(SettingsKeys::selectedMandant, form->PraxAuswahl->currentIndex());
}

// Works whichever comes first, this or the change to LoggedIn: the last state is drawn again, now
// with the name.
void LoginPanel::LoginAccepted(const QString& loginName) {
    loggedInAs = loginName;
    form->loginPwInputField->clear();
    showStatus(shown);
}

void LoginPanel::showStatus(SessionState state) {
    shown = state;
    const bool sessionOpen = state == SessionState::SessionOpen || state == SessionState::LoggedIn;
    form->loginStatus->setText(statusFor(state, loggedInAs));
    form->loginButton->setEnabled(sessionOpen);
}

QString LoginPanel::statusFor(SessionState state, const QString& loggedInAs) {
    switch (state) {
        case SessionState::LoggedIn:
            return Global::GetLStr(QStringLiteral("loginStatusLoggedIn")).arg(loggedInAs);
        case SessionState::SessionOpen:
            return Global::GetLStr(QStringLiteral("loginStatusConnected"));
        case SessionState::NoPractice:
        case SessionState::PracticeKnown:
        case SessionState::SessionStarting:
            break;
    }
    return Global::GetLStr(QStringLiteral("loginStatusNone"));
}

QComboBox* LoginPanel::mandantDropDown() const {
    return form->PraxAuswahl;
}

QLineEdit* LoginPanel::loginNameInputField() const {
    return form->loginNameInputField;
}

QLineEdit* LoginPanel::loginPwInputField() const {
    return form->loginPwInputField;
}

QPushButton* LoginPanel::loginButton() const {
    return form->loginButton;
}

QLabel* LoginPanel::statusText() const {
    return form->loginStatus;
}
