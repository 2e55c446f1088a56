#pragma once

#include <QObject>

class QWidget;

// Puts the app's window over the whole screen, on a display server that sizes it and on one
// that leaves the size to the app.
class FullScreenStart : public QObject {
public:
    // The helper that may have to ask again lives as a child of `window`.
    static void Show(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FullScreenStart(QWidget& window);

    void askAgain();

    QWidget& window;
};
