#pragma once

#include "link/linkreports.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <memory>

class ESConnect;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class LoginPanelForm;
}

// The login step on the screen: tenant, user name and password, handed to the link's login.
// Its status line and the login button follow the link's reports: no practice yet, session
// open, or logged in.
class LoginPanel : public QFrame {
    Q_OBJECT
public:
    explicit LoginPanel(QWidget* parent = nullptr);
    ~LoginPanel() override;

    // The link is created after the panel and handed in here.
    void connectLink(ESConnect* link);

    // The link's answer to an accepted login.
    void LoginAccepted(const QString& loginName);

    QComboBox* mandantDropDown() const;
    QLineEdit* loginNameInputField() const;
    QLineEdit* loginPwInputField() const;
    QPushButton* loginButton() const;
    QLabel* statusText() const;

private:
    static QString statusFor(SessionState state, const QString& loggedInAs);
    void LetMeLogin();
    void showStatus(SessionState state);

    std::unique_ptr<Ui::LoginPanelForm> form;
    QPointer<ESConnect> esConnect;
    SessionState shown = SessionState::NoPractice;
    QString loggedInAs;
};
