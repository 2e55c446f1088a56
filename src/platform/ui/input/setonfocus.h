#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives an entry field the input focus, and with it the on-screen keyboard, whenever the
// field is shown (setFocus true), or takes the focus away (false).
class SetOnFocus : public QObject {
    Q_OBJECT
public:
    SetOnFocus(QWidget* field, bool setFocus, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QPointer<QWidget> field;
    bool setFocus;
};
