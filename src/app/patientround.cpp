/*
 * Builds the controls around the form screen and connects them with the link. The constructor
 * makes navigation and signature first, because sending takes raw pointers to what they create:
 * the page counter, the dots and the signature script. When the form's payload is ready, the
 * sender installed here announces it by signal and passes it to the link, whose answersSent signal
 * then reaches the send control's AfterSend. When a form is torn down, the state left from it is
 * dropped while the controls themselves stay for the next one.
 */
#include "app/patientround.h"

#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/print/druckbuilder.h"
#include "link/esconnect.h"
#include "link/questionnairecommands.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "platform/ui/touch/touchstate.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/sending/senddialogcontrol.h"
#include "screens/sending/signaturepaddelegate.h"
#include "screens/sending/signaturepadscript.h"
#include "screens/staffflow/managewindows.h"
#include "settings/global.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The print form's pages are its two paper pages, shown by its builder: they lie on a desk in
// the form, not in the scroll view's place as the classic pages do.
void CountPrintPages(SeitenAnzahlAnzeige::Parts& counter, DruckBuilder* druck) {
    // Evaluated at each call, so the list follows what the builder holds at that moment: a page
    // whose window is null is left out, which gives none, one or two pages, admission before
    // history.
    counter.pages = [druck] {
        QList<QWidget*> pages;
        for (const WindowDialog* window : {druck->admissionPage(), druck->historyPage()})
            if (window != nullptr)
                pages.append(window->page());
        return pages;
    };
    // This replaces the handler that BuildNavigation sets for the classic pages. A page other than
    // the history page leads to the left side, and so does every page while the history window is
    // null.
    counter.activateWindow = [druck](QWidget* page) {
        const WindowDialog* history = druck->historyPage();
        if (history != nullptr && page == history->page())
            druck->RightDruck();
        else
            druck->LeftDruck();
    };
}

}  // namespace

PatientRound::PatientRound(Parts given, QObject* parent) : QObject(parent), parts(given) {
    BuildNavigation();
    BuildSignature();
    BuildSending();
    connect(parts.formScreen, &AnamneseScreen::formTornDown, this, &PatientRound::OnFormTornDown);
}

// The form screen must still be alive here. Its builder was given a raw pointer to the page
// counter and its payload a sender that captures this object, so both are taken back before the
// members go.
PatientRound::~PatientRound() {
    LoadUI& loadUI = parts.formScreen->loadUI();
    loadUI.builder().setPageCounter(nullptr);
    loadUI.payload().setSender({});
}

void PatientRound::BuildNavigation() {
    AnamneseScreen& screen = *parts.formScreen;
    const NavigationBar& nav = screen.Navigation();
    Global::RegisterSendButton(nav.send);
    kugeln = std::make_unique<SeitenanzeigeControl>(nav.dots);
    touch = std::make_unique<TouchState>(*parts.loop);
    touch->watch(screen.PageScroll());

    SeitenAnzahlAnzeige::Parts counter;
    counter.viewPort = screen.ViewportParent();
    counter.seitenAnzahlView = nav.counter;
    counter.seitenVon = nav.pageCount;
    counter.topText = screen.SeitenTitel();
    counter.sendButton = nav.send;
    counter.scrollbar = screen.PageScroll()->verticalScrollBar();
    counter.arrowsImage = {nav.back, nav.forward};
    counter.control = kugeln.get();
    counter.loadUI = &screen.loadUI();
    counter.loop = parts.loop;
    counter.touch = touch.get();
    counter.einfuehrungsText = screen.EinfuehrungsText();
    counter.abschlussText = screen.Abschluss().panel;
    // The QPointer turns null once the windows object is destroyed; activating a page then does
    // nothing.
    counter.activateWindow = [windows = QPointer<ManageWindows>(parts.windows)](QWidget* page) {
        if (windows)
            windows->ActivateWindow(page);
    };
    // The link must be there during construction, although later calls allow for its end. The way
    // of counting chosen here stays for the life of this object.
    const bool druck = parts.link->PrintLayout();
    if (druck)
        CountPrintPages(counter, &screen.loadUI().builder().druck());
    anzeige = std::make_unique<SeitenAnzahlAnzeige>(std::move(counter));
    screen.loadUI().builder().setPageCounter(anzeige.get());
    if (!druck)
        return;
    // The builder makes the arrows and the send button usable or not, the counter counts:
    // whichever of the two takes a click first, the other finds its page already shown.
    screen.loadUI().builder().setDruckButtons(nav.back, nav.forward, nav.send);
    // The print builder leaves the counting of its pages to the screen.
    connect(&screen, &AnamneseScreen::formShown, anzeige.get(),
            &SeitenAnzahlAnzeige::RefreshAnzahl);
}

void PatientRound::BuildSignature() {
    bridge = std::make_unique<SignaturePadBridge>();
    delegate = std::make_unique<SignaturePadDelegate>(QStringLiteral("SignatureScripts"));
    delegate->ListenTo(bridge.get());
    SignaturePadScript::Parts script;
    script.delegate = delegate.get();
    script.loadUI = &parts.formScreen->loadUI();
    script.bridge = bridge.get();
    script.overlay = parts.overlay;
    signature = std::make_unique<SignaturePadScript>(std::move(script));
}

void PatientRound::BuildSending() {
    AnamneseScreen& screen = *parts.formScreen;
    SendDialogControl::Parts send;
    send.loadUI = &screen.loadUI();
    send.myButton = screen.Navigation().send;
    send.signature = signature.get();
    send.abschlussText = screen.Abschluss().panel;
    send.abschlussWeiter = screen.Abschluss().weiter;
    send.seitenanzahl = anzeige.get();
    send.kugeln = kugeln.get();
    send.overlay = parts.overlay;
    send.patientName = screen.PatientenNameTextField();
    SendDialogControl::FlagsOf(parts.link, send);
    send.praxAbschlussText = [link = QPointer<ESConnect>(parts.link)] {
        return link ? link->Questionnaires().GetPraxAbschlussText() : QString();
    };
    send.druckansicht = parts.link->PrintLayout();
    sendDialog = std::make_unique<SendDialogControl>(std::move(send));

    LoadUI& loadUI = screen.loadUI();
    // The signal goes out before the link is looked at, so listeners get the payload even when the
    // link is gone. Patient and questionnaire numbers are read from the form at the moment of
    // sending, not when the sender is installed.
    loadUI.payload().setSender([this, link = QPointer<ESConnect>(parts.link),
                                &loadUI](const nlohmann::ordered_json& payload) {
        emit answersHandedOver(payload);
        if (link)
            link->SendPatAnamnesebogenAnswer(loadUI.form().input().patID,
                                             loadUI.form().input().lfdfragebogen, payload);
    });
    // With the send control as receiver, the connection ends by itself when that object is
    // destroyed.
    connect(parts.link, &ESConnect::answersSent, sendDialog.get(), &SendDialogControl::AfterSend);
}

void PatientRound::InitSendButton() {
    sendDialog->InitButton();
}

// A result still to come belongs to no form, and a signature screen still open is closed.
void PatientRound::OnFormTornDown() {
    signature->ForgetRequest();
    kugeln->ResetKugelList();
    if (SignaturePad* pad = bridge->pad())
        pad->cancel();
}
