#pragma once

#include "screens/options/passwordlockout.h"

#include <QElapsedTimer>
#include <QFrame>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class StaffPasswordForm;
}

// Asks for the logged-in staff member's password before the form is left for the selection:
// the patient holds the tablet, and the selection leads to any patient's earlier answers.
// Wrong entries wait the options password's growing delay, so the tablet is no way to guess
// a practice-server password.
class StaffPasswordPrompt : public QFrame {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString& candidate)>;
    // Seconds on a clock that only goes forward.
    using Clock = std::function<double()>;

    StaffPasswordPrompt(Check check, QWidget* parent = nullptr);
    ~StaffPasswordPrompt() override;

    // Shows the prompt over its parent, for the staff member `loginName`.
    void Ask(const QString& loginName);
    // The same with a title and text of the caller's (another action behind a password).
    void AskWith(const QString& title, const QString& text);
    void Cancel();
    void setCheck(Check newCheck) { check = std::move(newCheck); }
    void setClock(Clock newClock) { clock = std::move(newClock); }
    const PasswordLockout& lockout() const { return lockout_; }

    QLineEdit* passwordField() const;
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    QLabel* errorText() const;

signals:
    void confirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Confirm();
    void ShowWait();

    std::unique_ptr<Ui::StaffPasswordForm> form;
    Check check;
    QElapsedTimer running;
    Clock clock;
    PasswordLockout lockout_;
};
