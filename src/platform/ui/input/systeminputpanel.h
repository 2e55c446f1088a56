#pragma once

#include "platform/ui/input/inputpanel.h"

// The platform's on-screen keyboard as QGuiApplication's input method reports it.
class SystemInputPanel : public InputPanel {
    Q_OBJECT
public:
    explicit SystemInputPanel(QObject* parent = nullptr);

    QRect keyboardRect() const override;
};
