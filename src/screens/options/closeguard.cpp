#include "screens/options/closeguard.h"

#include "screens/options/staffpasswordprompt.h"
#include "settings/global.h"

#include <QCloseEvent>
#include <QWidget>

CloseGuard::CloseGuard(Parts parts, QObject* parent) : QObject(parent), parts(std::move(parts)) {
    Q_ASSERT(this->parts.window);
    prompt = new StaffPasswordPrompt(this->parts.passwordMatches, this->parts.window);
    connect(prompt, &StaffPasswordPrompt::confirmed, this, &CloseGuard::CloseConfirmed);
    this->parts.window->installEventFilter(this);
}

CloseGuard::~CloseGuard() {
    if (parts.window)
        parts.window->removeEventFilter(this);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parts.window || event->type() != QEvent::Close || closeConfirmed)
        return QObject::eventFilter(watched, event);
    if (!parts.guardNeeded || !parts.guardNeeded())
        return QObject::eventFilter(watched, event);
    event->ignore();
    prompt->AskWith(Global::GetLStr(QStringLiteral("closeAppTitle")),
                    Global::GetLStr(QStringLiteral("closeAppText"))
                        .arg(parts.staffName ? parts.staffName() : QString()));
    return true;
}

void CloseGuard::CloseConfirmed() {
    closeConfirmed = true;
    if (parts.window)
        parts.window->close();
}
