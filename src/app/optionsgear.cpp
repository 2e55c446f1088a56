/*
 * Lays a picture label over a button and, by filtering the button's resize events, gives the label
 * the button's full area again after each change of size.
 */
#include "app/optionsgear.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

OptionsGear::OptionsGear(QAbstractButton* button)
    : QObject(button), button(button), gear(new QLabel(button)) {
    gear->setObjectName(QStringLiteral("OptionsButtonBild"));
    // Without this the label, lying on top, would take the clicks meant for the button.
    gear->setAttribute(Qt::WA_TransparentForMouseEvents);
    gear->setAlignment(Qt::AlignCenter);
    gear->setPixmap(QPixmap(QStringLiteral(":/screens/optionen-zahnrad.png"))
                        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    gear->setGeometry(button->rect());
    button->installEventFilter(this);
}

bool OptionsGear::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button && event->type() == QEvent::Resize)
        gear->setGeometry(button->rect());
    return QObject::eventFilter(watched, event);
}
