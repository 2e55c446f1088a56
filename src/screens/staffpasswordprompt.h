#pragma once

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
class StaffPasswordPrompt : public QFrame {
    Q_OBJECT
public:
    using Check = std::function<bool(const QString& candidate)>;

    StaffPasswordPrompt(Check check, QWidget* parent = nullptr);
    ~StaffPasswordPrompt() override;

    // Shows the prompt over its parent, for the staff member `loginName`.
    void Ask(const QString& loginName);
    void Cancel();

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

    std::unique_ptr<Ui::StaffPasswordForm> form;
    Check check;
};
