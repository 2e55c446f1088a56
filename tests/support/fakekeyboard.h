#pragma once

#include "platform/ui/input/inputpanel.h"

#include <QRect>

// An on-screen keyboard a test places where it likes: set() moves it (an empty rectangle
// hides it) and tells whoever follows the keyboard.
class FakeKeyboard : public InputPanel {
public:
    QRect keyboardRect() const override { return rect; }
    void set(const QRect& r) {
        rect = r;
        emit keyboardRectChanged();
    }

private:
    QRect rect;
};
