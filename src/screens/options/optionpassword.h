#pragma once

#include "screens/options/passwordlockout.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class FrameLoop;
class MessageOverlay;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;
class Task;

// The windows that guard the options: the check window, the create window, the window after
// a confirmed Korvi login, and the backdrop behind them. The options password is kept only as
// a hash in the credential store and compared there; nothing here keeps, shows or logs it.
// A forgotten password is replaced after the staff member confirms a Korvi login password:
// the kept one's hash where there is one, otherwise the password of this session's login.
class OptionPassword : public QObject {
    Q_OBJECT
public:
    enum optionWindows {
        background = 0,
        passwordCheck = 1,
        createAppPassword = 2,
        showPassword = 3
    };

    struct Parts {
        // In window order: backdrop, check, create, show-password.
        std::array<QWidget*, 4> windows{};
        QWidget* layer = nullptr;  // holds the four; shown while any of them is
        QLineEdit* appPassword = nullptr;
        QLabel* errorText = nullptr;
        QLabel* waitText = nullptr;  // the countdown while the check is locked
        QAbstractButton* confirmButton = nullptr;
        QAbstractButton* forgotButton = nullptr;
        QAbstractButton* cancelCheckButton = nullptr;
        QLineEdit* password = nullptr;
        QLineEdit* passwordRepeat = nullptr;
        QAbstractButton* savePasswordButton = nullptr;
        QAbstractButton* cancelCreateButton = nullptr;
        QLabel* showPasswordText = nullptr;
        QAbstractButton* closeShowButton = nullptr;
        QAbstractButton* newPasswordButton = nullptr;
        QWidget* tippPanel = nullptr;
        QAbstractButton* korviConfirmButton = nullptr;
        QWidget* korviPasswordPanel = nullptr;
        QLineEdit* korviPasswordInput = nullptr;
        QAbstractButton* korviCheckButton = nullptr;
        QLabel* korviErrorText = nullptr;

        // Handed in by the composition root.
        QWidget* optionMenue = nullptr;
        QLabel* text = nullptr;  // the top bar's title line
        MessageOverlay* overlay = nullptr;
        FrameLoop* loop = nullptr;
        std::function<QString(const QString& key)> lookupText;     // main text table
        std::function<QString(const QString& key)> lookupMessage;  // message table
        // Whether `candidate` is the password of the Korvi login open in this session; none
        // while no staff member is logged in. Asked only where no Korvi password is kept.
        std::function<std::optional<bool>(const QString& candidate)> sessionLoginMatches;
        // Whether the login screen is what the staff see now (the create prompt waits for it).
        std::function<bool()> loginScreenShown;
    };

    // The windows from the screen design, hidden, over the whole of `parent`.
    static Parts buildWindows(QWidget* parent);

    explicit OptionPassword(Parts parts, QObject* parent = nullptr);
    ~OptionPassword() override;

    static QString Konfiguration();

    void SetWindow(int window, bool activateWindow, bool activateBackground);
    bool CheckForActive(int window) const;
    void ActivateBackground(bool on);
    bool CheckForAllWindowsActive() const;

    void OpenOptionWindow();
    void SavePassword();
    void CreateNewPassword();
    void ShowPassword();
    void CheckForKorviPW();
    void CloseWindow();
    // After a session start while no options password exists: the create window, unless a
    // patient's form is on screen.
    void OpenCreateAppPassword();

    static bool HasOptionPassword();

    const PasswordLockout& lockout() const { return lockout_; }
    // While an entered options password is being checked.
    bool IsChecking() const { return checking_; }
    bool korviConfirmed() const { return korviConfirmed_; }
    bool comeFromTipp = false;
    // The options opened behind the password: their switches follow the stored settings.
    std::function<void()> onOptionsOpened;
    QList<QPointer<QWidget>> childWindows;

private:
    void connectButtons();
    void showTipp();
    void hideCheckWindow();
    void cancelCreate();
    void lock();
    Task countdown();
    Task CheckInBackground(QString record, QString entered);
    void ShowChecking(bool on);
    void ApplyCheck(const QString& entered, bool matches);
    void showCountdown(double secondsLeft);
    void endLock();
    void syncLayer();
    QString mainText(const QString& key) const;
    QString message(const QString& key) const;
    void showKorviError(const QString& text);

    Parts parts;
    PasswordLockout lockout_;
    bool korviConfirmed_ = false;
    bool checking_ = false;
    int countdownTask = 0;
};
