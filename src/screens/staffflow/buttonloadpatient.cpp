/*
 * Makes a push button stand for one patient: a click shows a progress text and then emits
 * loadRequested with this object, from which the receiver can read the patient. The object is a
 * child of its button and is deleted with it.
 */
#include "screens/staffflow/buttonloadpatient.h"

#include "platform/ui/text/accessiblename.h"
#include "settings/global.h"
#include "settings/messageoverlay.h"

#include <QLabel>
#include <QPushButton>

ButtonLoadPatient::ButtonLoadPatient(QPushButton* button, MessageOverlay* overlay)
    : QObject(button), button(button), overlay(overlay) {
    // The progress text comes first: a directly connected receiver runs inside LadeBogen, and a
    // message it shows must not be overwritten afterwards.
    connect(button, &QPushButton::clicked, this, [this] {
        LoadPatient();
        LadeBogen();
    });
}

void ButtonLoadPatient::SetText(const QString& text) {
    if (auto* caption = button->findChild<QLabel*>(QStringLiteral("Text")))
        caption->setText(text);
    // The caption is a child label, so the button itself carries the name.
    accessiblename::Set(button, text);
}

void ButtonLoadPatient::LoadPatient() {
    QString progress = Global::GetLStr(QStringLiteral("anamSearch"));
    if (progress.isEmpty())
        progress = Global::GetLStr(QStringLiteral("pleaseWait"));
    if (overlay)
        overlay->SetText(progress, false);
}

void ButtonLoadPatient::LadeBogen() {
    emit loadRequested(*this);
}
