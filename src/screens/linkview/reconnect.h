#pragma once

#include <QPointer>
#include <QWidget>

class ESConnect;
class LinkEnvironment;

// The small reconnect window: a click on its element shows it, its buttons decide whether
// the link starts over.
class Reconnect {
public:
    Reconnect(ESConnect& esconnect, LinkEnvironment& environment, QWidget* reconnectWindow);

    void OnPointerClick();
    void CheckForReconnect(bool click);

private:
    ESConnect& esconnect;
    LinkEnvironment& environment;
    QPointer<QWidget> reconnectWindow;
};
