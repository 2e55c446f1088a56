#pragma once

#include <QObject>

// The on-screen keyboard's panel is a top-level window of its own. A kiosk compositor hands
// the keyboard to every new window that does not say it is a tool: marked as one, the panel
// leaves the focus with the field being typed in, instead of taking it and closing again.
class KeyboardPanelWindow : public QObject {
public:
    // Watches every window the application shows; lives as long as `parent`.
    explicit KeyboardPanelWindow(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
