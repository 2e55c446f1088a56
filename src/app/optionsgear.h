#pragma once

#include <QObject>

class QAbstractButton;
class QLabel;

// The gear picture on the header's options button, kept at the button's size.
class OptionsGear : public QObject {
    Q_OBJECT
public:
    explicit OptionsGear(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button;
    QLabel* gear;
};
