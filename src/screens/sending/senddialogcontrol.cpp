/*
 * Takes a filled-in questionnaire from the send click to the hand-over of its answers.
 * OpenAbschlussText checks the mandatory answers first; a gap ends in an overlay message,
 * otherwise the closing text is shown, or OpenSignature runs at once when there is none.
 * OpenSignature, also reached from the closing panel's button, either sends directly or starts the
 * signature. The switch in Global is shared with the form's settings: each run of OpenSignature
 * turns it off and turns it on again only when a signature is to be taken.
 */
#include "screens/sending/senddialogcontrol.h"

#include "engine/loadui.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/sending/signaturepadscript.h"
#include "settings/global.h"
#include "settings/messageoverlay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

SendDialogControl::SendDialogControl(Parts given, QObject* parent)
    : QObject(parent), parts(std::move(given)) {
    // Calling an empty std::function throws, so these two get defaults here and are later called
    // without a test. The other callbacks have no default and are tested at each use.
    if (!parts.toggleSignature) {
        parts.toggleSignature = [] { return Global::ToggleSignature(); };
    }
    if (!parts.messageText) {
        parts.messageText = [](const QString& key) { return Global::GetLMStr(key); };
    }
    if (parts.myButton != nullptr) {
        connect(parts.myButton, &QAbstractButton::clicked, this, [this] { OpenAbschlussText(); });
    }
    if (parts.abschlussWeiter != nullptr) {
        connect(parts.abschlussWeiter, &QAbstractButton::clicked, this,
                [this] { OpenSignature(); });
    }
    SetSignatureOn(false);
}

void SendDialogControl::FlagsOf(ESConnect* link, Parts& parts) {
    // The getters outlive this call. Once the link is destroyed the QPointer is null and both
    // flags read as false.
    const QPointer<ESConnect> guarded(link);
    parts.getArchivieren = [guarded] { return guarded && guarded->Login().GetArchivieren(); };
    parts.getPDFSichern = [guarded] { return guarded && guarded->Login().GetPDFSichern(); };
}

void SendDialogControl::OpenAbschlussText() {
    if (parts.loadUI == nullptr) {
        return;
    }
    if (parts.loadUI->pflichtantwort()) {
        const QString closing = parts.praxAbschlussText ? parts.praxAbschlussText() : QString();
        if (closing.isEmpty()) {
            OpenSignature();
            return;
        }
        // A further click while the panel is already open changes nothing, so the reader keeps the
        // scroll position.
        if (parts.abschlussText != nullptr && parts.abschlussText->isHidden()) {
            parts.abschlussText->show();
            parts.abschlussText->raise();
            if (auto* scroll = parts.abschlussText->findChild<QScrollArea*>()) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->minimum());
            }
        }
        return;
    }
    if (parts.overlay == nullptr) {
        return;
    }
    MessageOverlay& overlay = *parts.overlay;
    // Has to come before the addHandler calls below, because each failed check adds its handlers
    // anew.
    overlay.ResetAllListeners();
    // A date that is no date blocks the send as a missing answer would; told as such, the
    // patient would search a page where every mandatory answer is given. The question is
    // named, so that nobody has to search for it.
    overlay.SetText(parts.loadUI->form().mandatory().pflichtFehlMessage(
                        parts.messageText(QStringLiteral("pflicht"))),
                    true);
    HandlerButton* button = overlay.GetButton();
    if (button == nullptr) {
        return;
    }
    button->addHandler([&overlay] { overlay.CloseFortschrittText(); });
    if (!parts.druckansicht && parts.seitenanzahl != nullptr) {
        const QPointer<SeitenAnzahlAnzeige> seitenanzahl(parts.seitenanzahl);
        // Read while the message is built, so the button leads to the page this check found,
        // whatever changes before the click.
        const int page = parts.loadUI->pflichFehl();
        button->addHandler([seitenanzahl, page] {
            if (seitenanzahl) {
                seitenanzahl->GotoView(page);
            }
        });
    }
    const QPointer<LoadUI> loadUI(parts.loadUI);
    button->addHandler([loadUI] {
        if (loadUI) {
            loadUI->ShowMissingAnswer();
        }
    });
}

void SendDialogControl::OpenSignature() {
    if (parts.abschlussText != nullptr && !parts.abschlussText->isHidden()) {
        parts.abschlussText->hide();
    }
    // Off before the decision, so that the direct send below never runs with a switch left on by
    // an earlier signature.
    SetSignatureOn(false);
    ReadFlags();
    if (parts.loadUI == nullptr) {
        return;
    }
    // A signature needs at least one tenant flag and the signature setting. With archivieren
    // false, pdfsichern true and toggleSignature() true it is requested; with both flags false the
    // answers go out at once and toggleSignature() is not even called.
    if ((!archivieren && !pdfsichern) || !parts.toggleSignature()) {
        parts.loadUI->SendDialog();
        return;
    }
    // On before the pad is launched: SignaturePadScript refuses a result unless the form's
    // settings report SignatureOn().
    SetSignatureOn(true);
    if (parts.signature != nullptr) {
        parts.signature->didTapOnLaunchSig();
    }
}

void SendDialogControl::InitButton() {
    ReadFlags();
}

void SendDialogControl::AfterSend() {
    if (parts.kugeln != nullptr) {
        parts.kugeln->ResetKugelList();
    }
    if (parts.seitenanzahl != nullptr) {
        parts.seitenanzahl->SetSendCaptionWhite();
    }
    if (parts.patientName != nullptr) {
        parts.patientName->clear();
    }
    if (parts.abschlussText != nullptr) {
        parts.abschlussText->hide();
    }
    if (parts.signature != nullptr) {
        // A signature result that arrives after this is ignored, since no request is open any
        // more.
        parts.signature->ForgetRequest();
    }
}

// A getter that was not supplied counts as false. OpenSignature reads both flags again on each
// run, so a change of tenant takes effect without a new control.
void SendDialogControl::ReadFlags() {
    archivieren = parts.getArchivieren && parts.getArchivieren();
    pdfsichern = parts.getPDFSichern && parts.getPDFSichern();
}

// Global owns the switch; the form's settings read it from there.
void SendDialogControl::SetSignatureOn(bool on) {
    if (Global* global = Global::Instance()) {
        global->signatureOn = on;
    }
}
