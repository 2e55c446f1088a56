#include "quietoverlay.h"

#include <cstdio>
#include <cstdlib>

void QuietOverlay::SetText(const QString& text, bool buttonActive) {
    if (buttonActive && text.trimmed().isEmpty()) {
        std::fprintf(stderr, "fatal: a message shown with an empty text\n");
        std::abort();
    }
    lastText = text;
    open = true;
    buttonShown = buttonActive;
    // As the app's overlay: every text brings the handler that closes it, caption "OK".
    button.addHandler([this] { CloseFortschrittText(); });
    button.setText(QStringLiteral("OK"));
}
