/*
 * Holds back the closing of a window while a form is open. The event filter swallows the close
 * event and opens the password prompt; its confirmation sets a flag and closes the window again,
 * and this time the filter lets the event pass.
 */
#include "screens/closeguard.h"

#include "link/esconnect.h"
#include "platform/credentialstore.h"
#include "screens/optionpassword.h"
#include "screens/staffpasswordprompt.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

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

std::function<bool(const QString&)> CloseGuard::OptionsOrStaffPassword(const ESConnect* link) {
    return [link](const QString& candidate) {
        // An options password, where set, replaces the staff one: without a credential store
        // nothing matches.
        if (OptionPassword::HasOptionPassword()) {
            CredentialStore* store = Global::credentialStore();
            return store && store->Matches(SettingsKeys::optionpassword, candidate);
        }
        return link && link->StaffPasswordMatches(candidate);
    };
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parts.window || event->type() != QEvent::Close || closeConfirmed)
        return QObject::eventFilter(watched, event);
    if (!parts.formOpen || !parts.formOpen())
        return QObject::eventFilter(watched, event);
    // Returning true only keeps the event from the window; ignoring it is what cancels the close.
    event->ignore();
    prompt->AskWith(Global::GetLStr(QStringLiteral("closeAppTitle")),
                    Global::GetLStr(QStringLiteral("closeAppText")));
    return true;
}

void CloseGuard::CloseConfirmed() {
    // Set before close(), which sends its event at once: the filter would otherwise ask again.
    closeConfirmed = true;
    if (parts.window)
        parts.window->close();
}
