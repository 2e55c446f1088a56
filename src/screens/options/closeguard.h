#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class StaffPasswordPrompt;

// Keeps the main window from closing (a window manager's close, Alt+F4) or from being
// minimised while a patient's form is open and no options password guards the app: closed,
// the answers would be lost; minimised, the patient would reach the desktop. Staff leave with
// the password of the login that opened the form; the prompt counts wrong entries like every
// password prompt. Where an options password exists, the options' own check guards leaving.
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
    enum class Leaving { Close, Minimise };

    bool Guarded() const;
    bool RefuseClose(QEvent* event);
    bool RefuseMinimise(QEvent* event);
    void Ask(Leaving how);
    void LeaveConfirmed();

    Parts parts;
    QPointer<StaffPasswordPrompt> prompt;
    Leaving asked = Leaving::Close;
    bool closeConfirmed = false;
    // Granted for one minimising; the window shown again is guarded again.
    bool minimiseConfirmed = false;
};
