/*
 * Stores a message and marks the overlay open, but aborts first if a button message is only
 * whitespace.
 */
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
}
