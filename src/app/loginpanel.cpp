#include "app/loginpanel.h"

#include "link/esconnect.h"
#include "platform/frameloop.h"
#include "settings/global.h"
#include "ui_loginpanel.h"

LoginPanel::LoginPanel(QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::LoginPanelForm>()) {
    form->setupUi(this);
    form->loginNameLabel->setText(Global::GetLStr(QStringLiteral("loginname")));
    form->loginPwLabel->setText(Global::GetLStr(QStringLiteral("password")));
    form->loginNameInputField->setInputMethodHints(Qt::ImhNoAutoUppercase |
                                                   Qt::ImhNoPredictiveText);
    form->loginPwInputField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                 Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    refreshStatus();
}

LoginPanel::~LoginPanel() = default;

void LoginPanel::connectLink(ESConnect* link, FrameLoop& loop) {
    esConnect = link;
    connect(form->loginButton, &QPushButton::clicked, this, [this] { LetMeLogin(); });
    connect(form->loginPwInputField, &QLineEdit::returnPressed, this, [this] { LetMeLogin(); });
    loop.addStep([this] { refreshStatus(); }, this);
    refreshStatus();
}

// Without an open session nothing is sent; the status line says why.
void LoginPanel::LetMeLogin() {
    if (!esConnect)
        return;
    const QString name = form->loginNameInputField->text();
    const QString pw = form->loginPwInputField->text();
    // Kept in memory for the automatic login after a lost connection.
    esConnect->RememberLogin(name, pw);
    if (!esConnect->KorviSessionOK())
        return;
    esConnect->DoLogin(name, pw);
    Global::SetSettingInt(QStringLiteral("SelectedMandant"), form->PraxAuswahl->currentIndex());
}

void LoginPanel::LoginAccepted() {
    loggedInAs = esConnect ? esConnect->state.loginName : QString();
    form->loginPwInputField->clear();
    refreshStatus();
}

void LoginPanel::refreshStatus() {
    const bool sessionOpen = esConnect && esConnect->KorviSessionOK();
    const bool loggedIn = sessionOpen && esConnect->GetLoggedIn();
    const QString text = statusFor(sessionOpen, loggedIn, loggedInAs);
    if (form->loginStatus->text() != text)
        form->loginStatus->setText(text);
    if (form->loginButton->isEnabled() != sessionOpen)
        form->loginButton->setEnabled(sessionOpen);
}

QString LoginPanel::statusFor(bool sessionOpen, bool loggedIn, const QString& loggedInAs) {
    if (loggedIn)
        return QStringLiteral("Angemeldet als %1").arg(loggedInAs);
    if (sessionOpen)
        return QStringLiteral("Verbunden. Bitte melden Sie sich an.");
    return QStringLiteral("Noch keine Verbindung zur Praxis.");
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
