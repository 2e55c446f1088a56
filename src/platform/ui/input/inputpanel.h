#pragma once

#include <QObject>
#include <QRect>

// Where the on-screen keyboard lies, for the screens that make room for it. The app reads the
// platform's input method; tests hand in a keyboard of their own.
class InputPanel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~InputPanel() override;

    // In screen coordinates; empty while no keyboard is shown.
    virtual QRect keyboardRect() const = 0;

signals:
    // The keyboard came, went, or moved.
    void keyboardRectChanged();
};
