#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class ESConnect;
class QWidget;
class StaffPasswordPrompt;

// Keeps the main window from closing (a window manager's close, Alt+F4) while a patient's form
// is open: the answers would be lost with the app. Staff close it with a password; the prompt
// counts wrong entries like every password prompt.
class CloseGuard : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window = nullptr;
        std::function<bool()> formOpen;
        std::function<bool(const QString& candidate)> passwordMatches;
    };

    explicit CloseGuard(Parts parts, QObject* parent = nullptr);
    ~CloseGuard() override;

    // The options password where one exists, otherwise the password of the staff member whose
    // login opened the form.
    static std::function<bool(const QString&)> OptionsOrStaffPassword(const ESConnect* link);

    StaffPasswordPrompt& Prompt() const { return *prompt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseConfirmed();

    Parts parts;
    QPointer<StaffPasswordPrompt> prompt;
    bool closeConfirmed = false;
};
