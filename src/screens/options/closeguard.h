#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class StaffPasswordPrompt;

// Keeps the main window from closing (a window manager's close, Alt+F4) while a patient's form
// is open and no options password guards the app: the answers would be lost with it. Staff
// close it with the password of the login that opened the form; the prompt counts wrong
// entries like every password prompt. Where an options password exists, the options' own
// check guards leaving.
class CloseGuard : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* window = nullptr;
        // A patient's form is open and nothing else guards leaving.
        std::function<bool()> guardNeeded;
        std::function<bool(const QString& candidate)> passwordMatches;
        // Whose password it is, for the prompt.
        std::function<QString()> staffName;
    };

    explicit CloseGuard(Parts parts, QObject* parent = nullptr);
    ~CloseGuard() override;

    StaffPasswordPrompt& Prompt() const { return *prompt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseConfirmed();

    Parts parts;
    QPointer<StaffPasswordPrompt> prompt;
    bool closeConfirmed = false;
};
