#pragma once

#include <QFrame>
#include <QString>

#include <memory>

class ESConnect;
class FrameLoop;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class LoginPanelForm;
}

// The login step on the screen: tenant, user name and password, handed to the link's login.
// Its status line follows the link: no practice yet, session open, or logged in.
class LoginPanel : public QFrame {
    Q_OBJECT
public:
    explicit LoginPanel(QWidget* parent = nullptr);
    ~LoginPanel() override;

    // The link fills the dropdown, so it is created after the panel and handed in here.
    void connectLink(ESConnect* link, FrameLoop& loop);

    // The link's answer to an accepted login.
    void LoginAccepted();

    QComboBox* mandantDropDown() const;
    QLineEdit* loginNameInputField() const;
    QLineEdit* loginPwInputField() const;
    QPushButton* loginButton() const;
    QLabel* statusText() const;

private:
    static QString statusFor(bool sessionOpen, bool loggedIn, const QString& loggedInAs);
    void LetMeLogin();
    void refreshStatus();

    std::unique_ptr<Ui::LoginPanelForm> form;
    ESConnect* esConnect = nullptr;
    QString loggedInAs;
};
