#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// A button that closes (hides) a window.
class CloseWindow : public QObject {
    Q_OBJECT
public:
    // `button` may be null; Close can then be bound elsewhere.
    CloseWindow(QWidget* windowToClose, QAbstractButton* button, QObject* parent = nullptr);

    void Close();

private:
    QPointer<QWidget> windowToClose;
};
