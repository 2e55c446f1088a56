#pragma once

#include "link/linkreports.h"

#include <QFrame>

#include <memory>

class IndicatorWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class LoginScreenForm;
}

// The Login screen of the screen flow: tenant, user name, password and the confirm control,
// with the connection indicator and its meaning in words (a tooltip does not work on touch).
// The screen-flow controller reads its fields; the link's reports set its state.
class LoginScreen : public QFrame {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget* parent = nullptr);
    ~LoginScreen() override;

    // The login can be sent only while a practice-server session is open.
    void ShowSessionState(SessionState state);
    // The dot and its words follow the link's one indicator.
    void ShowVerbindung(IndicatorState state);
    static QString WordsFor(IndicatorState state);
    // After a refused login: the password is emptied and gets the focus.
    void LoginRefused();
    void ClearFields();

    QComboBox* mandantDropDown() const;
    QLineEdit* loginNameInputField() const;
    QLineEdit* loginPwInputField() const;
    QPushButton* loginButton() const;
    QLabel* statusText() const;
    IndicatorWidget* verbindungPunkt() const;

signals:
    // The confirm control or the return key in the password field.
    void loginRequested();

private:
    std::unique_ptr<Ui::LoginScreenForm> form;
};
