/*
 * Watches the window's events and holds back a close or a minimise while the guard is needed,
 * asking for a password instead. The filter refuses first and remembers which of the two was asked
 * for. When the prompt confirms, LeaveConfirmed sets the matching flag and repeats the action,
 * which then passes the same filter.
 */
#include "screens/options/closeguard.h"

#include "screens/options/staffpasswordprompt.h"
#include "settings/global.h"

#include <QCloseEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

CloseGuard::CloseGuard(Parts parts, QObject* parent) : QObject(parent), parts(std::move(parts)) {
    // The parameter of the same name has been moved from by now, so the body reads the member
    // through this->.
    Q_ASSERT(this->parts.window);
    prompt = new StaffPasswordPrompt(this->parts.passwordMatches, this->parts.window);
    connect(prompt, &StaffPasswordPrompt::confirmed, this, &CloseGuard::LeaveConfirmed);
    this->parts.window->installEventFilter(this);
}

CloseGuard::~CloseGuard() {
    if (parts.window)
        parts.window->removeEventFilter(this);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parts.window) {
        if (event->type() == QEvent::Close && RefuseClose(event))
            return true;
        if (event->type() == QEvent::WindowStateChange && RefuseMinimise(event))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool CloseGuard::Guarded() const {
    return parts.guardNeeded && parts.guardNeeded();
}

bool CloseGuard::RefuseClose(QEvent* event) {
    if (closeConfirmed || !Guarded())
        return false;
    // Returning true only keeps the event from the window; ignore() is what tells Qt that the
    // close was refused.
    event->ignore();
    Ask(Leaving::Close);
    return true;
}

// The window manager has minimised the window already when the change arrives: it is put back
// as it was before.
bool CloseGuard::RefuseMinimise(QEvent* event) {
    if (!parts.window->isMinimized()) {
        minimiseConfirmed = false;
        return false;
    }
    if (minimiseConfirmed || !Guarded())
        return false;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only the minimised bit is dropped, so a window that was maximised comes back maximised.
    Qt::WindowStates before = change->oldState() & ~Qt::WindowMinimized;
    parts.window->setWindowState(before);
    Ask(Leaving::Minimise);
    return true;
}

void CloseGuard::Ask(Leaving how) {
    asked = how;
    const bool closing = how == Leaving::Close;
    const QString title =
        closing ? QStringLiteral("closeAppTitle") : QStringLiteral("minimiseAppTitle");
    const QString text =
        closing ? QStringLiteral("closeAppText") : QStringLiteral("minimiseAppText");
    prompt->AskWith(Global::GetLStr(title),
                    Global::GetLStr(text).arg(parts.staffName ? parts.staffName() : QString()));
}

void CloseGuard::LeaveConfirmed() {
    if (!parts.window)
        return;
    if (asked == Leaving::Minimise) {
        // Set before the call, because showMinimized() brings on the state change that the filter
        // checks.
        minimiseConfirmed = true;
        parts.window->showMinimized();
        return;
    }
    closeConfirmed = true;
    parts.window->close();
}
