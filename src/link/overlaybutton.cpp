/*
 * Hands a click handler to the overlay's button. An overlay without a button only logs a warning,
 * and the handler is destroyed uncalled.
 */
#include "link/overlaybutton.h"

#include "platform/logging.h"
#include "platform/ui/handlerbutton.h"
#include "settings/messageoverlay.h"

namespace OverlayButton {

void addHandler(MessageOverlay& overlay, std::function<void()> handler) {
    HandlerButton* button = overlay.GetButton();
    if (!button) {
        qCWarning(lcLink) << "overlay without button: handler dropped";
        return;
    }
    button->addHandler(std::move(handler));
}

}  // namespace OverlayButton
