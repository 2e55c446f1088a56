/*
 * Shows the reconnect window on a click and, once its buttons report back, picks how the link
 * starts over before hiding the window again.
 */
#include "screens/linkview/reconnect.h"

#include "link/esconnect.h"
#include "link/linkenvironment.h"
#include "link/session.h"

Reconnect::Reconnect(ESConnect& esconnect, LinkEnvironment& environment, QWidget* reconnectWindow)
    : esconnect(esconnect), environment(environment), reconnectWindow(reconnectWindow) {}

void Reconnect::OnPointerClick() {
    if (reconnectWindow && reconnectWindow->isHidden())
        reconnectWindow->show();
}

void Reconnect::CheckForReconnect(bool click) {
    if (click) {
        const QString trelvoId = environment.GetTrelvoID();
        // With a Korvi session the id starts a session at once; without one, the UID is asked for
        // only while the EService session is not OK either.
        if (esconnect.KorviSessionOK())
            esconnect.Session().StartSession(trelvoId);
        else if (!esconnect.Session().EServiceSessionOK())
            esconnect.Session().GetHalvoUID(trelvoId);
        // A known practice without session: the per-frame step starts the session.
    }
    if (reconnectWindow && !reconnectWindow->isHidden())
        reconnectWindow->hide();
}
