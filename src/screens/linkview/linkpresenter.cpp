#include "screens/linkview/linkpresenter.h"

#include "link/commandchannel.h"
#include "link/esconnect.h"
#include "link/login.h"
#include "link/questionnairecommands.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "screens/logging.h"
#include "settings/messageoverlay.h"

#include <QComboBox>

LinkPresenter::LinkPresenter(Parts parts, QObject* parent)
    : QObject(parent),
      parts(std::move(parts)),
      mandantDropDown(this->parts.mandantDropDown),
      verbindung(this->parts.verbindung) {
    // The composition root always hands these in; without them nothing can be shown.
    Q_ASSERT(this->parts.link && this->parts.overlay);
    ESConnect* link = this->parts.link;
    connect(link, &ESConnect::tenantsChanged, this, &LinkPresenter::FillMandantDropDown);
    connect(link, &ESConnect::indicatorChanged, this, &LinkPresenter::ShowVerbindung);
    connect(link, &ESConnect::progressShown, this, &LinkPresenter::ShowProgress);
    connect(link, &ESConnect::failureShown, this, &LinkPresenter::ShowFailure);
    connect(link, &ESConnect::retryOffered, this, &LinkPresenter::OfferRetry);
    connect(link, &ESConnect::progressEnded, this, &LinkPresenter::CloseProgress);
    if (mandantDropDown)
        connect(mandantDropDown, &QComboBox::currentIndexChanged, link,
                [link](int index) { link->Login().SelectTenant(index); });
    // Until the link decides, the indicator keeps the colour the screen design gave it.
    if (link->Channel().GetVerbindung() != IndicatorState::White)
        ShowVerbindung(link->Channel().GetVerbindung());
}

void LinkPresenter::FillMandantDropDown(const QList<Tenant>& tenants, int selected) {
    if (!mandantDropDown) {
        qCWarning(lcScreens) << "no tenant dropdown to fill";
        return;
    }
    mandantDropDown->clear();
    for (const Tenant& tenant : tenants)
        mandantDropDown->addItem(tenant.caption());
    if (mandantDropDown->count() > 1)
        mandantDropDown->setCurrentIndex(1);
    if (mandantDropDown->count() > 0)
        mandantDropDown->setCurrentIndex(0);
    if (selected >= 0 && selected < mandantDropDown->count())
        mandantDropDown->setCurrentIndex(selected);
}

void LinkPresenter::ShowVerbindung(IndicatorState state) {
    if (verbindung)
        verbindung->setColor(LinkColors::of(state));
}

void LinkPresenter::ShowProgress(const QString& text) {
    parts.overlay->SetText(text, false);
}

// The order of the overlay calls decides what the button does: SetText adds the closing
// handler and resets the caption, ResetAllListeners drops every handler so far.
void LinkPresenter::ShowFailure(const QString& failure, LinkRetry retry) {
    MessageOverlay& overlay = *parts.overlay;
    const QString text = FailureText(failure);
    switch (retry) {
        case LinkRetry::None:
            overlay.SetText(text, true);
            break;
        case LinkRetry::AskForClientNumber:
            overlay.SetText(text, true);
            addOptionsHandlers();
            break;
        case LinkRetry::CorrectClientNumber:
            overlay.ResetAllListeners();
            overlay.SetText(text, true);
            addOptionsHandlers();
            break;
        case LinkRetry::NewSession:
            overlay.ResetAllListeners();
            overlay.SetText(text, true);
            addHandler([link = parts.link] { link->Retry(LinkRetry::NewSession); });
            break;
        case LinkRetry::Lookup:
        case LinkRetry::StartSession:
            overlay.SetText(text, true);
            OfferRetry(retry);
            break;
    }
}

// The patient who has just signed is the one reading the message: she learns in plain words
// that nothing is lost and what to do.
QString LinkPresenter::FailureText(const QString& text) const {
    const bool formOpen =
        parts.patientFormOpen ? parts.patientFormOpen() : parts.link->Questionnaires().FormLoaded();
    const QString hint =
        formOpen && parts.text ? parts.text(QStringLiteral("patientFailureHint")) : QString();
    return hint.isEmpty() ? text : text + QStringLiteral("\n\n") + hint;
}

// The retry does not close the overlay: the progress text of the new attempt replaces it.
void LinkPresenter::OfferRetry(LinkRetry retry) {
    MessageOverlay& overlay = *parts.overlay;
    overlay.ResetAllListeners();
    overlay.SetButtonText(parts.text ? parts.text(QStringLiteral("retry")) : QString());
    addHandler([link = parts.link, retry] { link->Retry(retry); });
}

void LinkPresenter::CloseProgress() {
    if (parts.overlay->IsOpen())
        parts.overlay->CloseFortschrittText();
}

void LinkPresenter::addHandler(std::function<void()> handler) {
    HandlerButton* button = parts.overlay->GetButton();
    if (!button) {
        qCWarning(lcScreens) << "overlay without button: handler dropped";
        return;
    }
    button->addHandler(std::move(handler));
}

void LinkPresenter::addOptionsHandlers() {
    addHandler([this] {
        if (parts.callOptions)
            parts.callOptions();
    });
    addHandler([overlay = parts.overlay] { overlay->CloseFortschrittText(); });
}
