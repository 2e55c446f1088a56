/*
 * Shows a message over the current screen, either as a notice with a button or as a wait with a
 * turning ring, and leads back to the login screen after a lost connection. buildPanel makes the
 * widgets, and the constructor registers the overlay so that Instance can find it. SetText opens
 * the panel and CloseFortschrittText closes it and drops the click handlers. Both
 * RelogAfterConnectionLoss calls show the text, wait on the frame loop without blocking, and then
 * hand over to the link control.
 */
#include "screens/overlay/fortschrittanzeige.h"

#include <algorithm>

#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "platform/softassert.h"
#include "platform/ui/elements/callstack.h"
#include "platform/ui/elements/elementlookup.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/logging.h"
#include "screens/overlay/busyindicator.h"
#include "settings/linkcontrol.h"
#include "ui_fortschrittanzeige.h"

#include <QLabel>

namespace {

const QString kOk = QStringLiteral("OK");
// How long the text stays up before the login screen returns: 1 s when it is shown at once, 2 s
// when a wait went before it.
constexpr double kRelogDelaySeconds = 1.0;
constexpr double kTimedRelogDelaySeconds = 2.0;

// The first label in the order of ElementLookup receives the messages, so a label placed ahead of
// it in the panel would take them over. Gives nullptr for a panel without labels.
QLabel* firstLabel(QWidget* panel) {
    for (QWidget* widget : ElementLookup::widgetsInOrder(panel)) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

FortschrittAnzeige::Parts FortschrittAnzeige::buildPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    Ui::FortschrittanzeigeForm form;
    form.setupUi(panel);
    panel->hide();
    // The link shows it once the practice is known.
    form.Datenschutz->hide();
    // A tap on the overlay leaves the focus where the screen below put it (the password
    // field after a refused login, for instance).
    form.Button->setFocusPolicy(Qt::NoFocus);
    form.Datenschutz->setFocusPolicy(Qt::NoFocus);
    auto* indicator = new BusyIndicator(form.Box);
    // Index 0 puts the ring ahead of what the design already has in the box.
    form.boxLayout->insertWidget(0, indicator, 0, Qt::AlignHCenter);
    Parts parts;
    parts.indicator = indicator;
    parts.panel = panel;
    parts.button = form.Button;
    parts.datenschutzBtn = form.Datenschutz;
    return parts;
}

FortschrittAnzeige::FortschrittAnzeige(Parts parts, QObject* parent)
    : QObject(parent),
      fortschrittAnzeige(parts.panel),
      button(parts.button),
      fortschrittText(parts.panel ? firstLabel(parts.panel) : nullptr),
      datenschutzBtn(parts.datenschutzBtn),
      indicator(parts.indicator),
      loop(parts.loop),
      lookupText(std::move(parts.text)) {
    setObjectName(QStringLiteral("FortschrittAnzeige"));
    SOFT_ASSERT(fortschrittAnzeige && button && fortschrittText && loop);
    AppRegistry* current = AppRegistry::current();
    // The duplicate returns before `registry` is set, so its destructor does not touch the
    // registered overlay. deleteLater acts only once control is back in the event loop, so the
    // object still exists when the constructor returns.
    if (current && current->get<FortschrittAnzeige>()) {
        qCInfo(lcScreens) << "a message overlay is already registered; the new one removes itself";
        deleteLater();
        return;
    }
    // The root creates its registry first; without one the overlay works but nobody finds it.
    if (SOFT_ASSERT(current)) {
        current->put(this);
        registry = current;
    }
    if (button) {
        button->addDesignTimeHandler(this, QStringLiteral("LogButtonClick"),
                                     [this] { logButtonClick(); });
    }
}

FortschrittAnzeige::~FortschrittAnzeige() {
    // Null for an overlay that never registered, and also when the registry was destroyed first,
    // since QPointer clears itself.
    if (registry) {
        registry->remove(this);
    }
}

FortschrittAnzeige* FortschrittAnzeige::Instance() {
    return AppRegistry::find<FortschrittAnzeige>();
}

bool FortschrittAnzeige::isRegistered() const {
    return registry && registry->get<FortschrittAnzeige>() == this;
}

void FortschrittAnzeige::SetText(const QString& text, bool buttonActive) {
    if (!SOFT_ASSERT(fortschrittAnzeige && button && fortschrittText)) {
        return;
    }
    // Comes with every text, so a caller wanting another click action must call ResetAllListeners
    // after SetText and then add its own. A caption set before SetText is likewise lost to "OK".
    button->addHandler([this] { CloseFortschrittText(); });
    button->setText(kOk);
    fortschrittText->setText(text);
    // A wrapped text in the centring grid gets the height of one line unless told: reserve
    // the height it needs at the box's narrowest.
    const int width = std::max(fortschrittText->width(), 480);
    fortschrittText->setMinimumHeight(fortschrittText->heightForWidth(width));
    if (fortschrittAnzeige->isHidden()) {
        fortschrittAnzeige->show();
    }
    fortschrittAnzeige->raise();
    button->setVisible(buttonActive);
    // A text without button is a wait: it moves until the answer comes.
    if (indicator && buttonActive) {
        indicator->stop();
    } else if (indicator) {
        // start changes nothing while the ring already turns on this loop, so a series of progress
        // texts does not set it back to the first dot.
        indicator->start(loop);
    }
    qCInfo(lcScreens).noquote() << text;
}

void FortschrittAnzeige::SetButtonText(const QString& text) {
    if (SOFT_ASSERT(button)) {
        button->setText(text);
    }
}

QString FortschrittAnzeige::GetButtonText() const {
    return button ? button->text() : QString();
}

HandlerButton* FortschrittAnzeige::GetButton() {
    return button;
}

void FortschrittAnzeige::ResetAllListeners() {
    if (SOFT_ASSERT(button)) {
        button->removeAllHandlers();
    }
}

// Serves as the click handler that SetText adds and is also called directly. When the panel is
// already hidden, the ring, the handlers and the link's error text are still cleared.
void FortschrittAnzeige::CloseFortschrittText() {
    if (fortschrittAnzeige && !fortschrittAnzeige->isHidden()) {
        fortschrittAnzeige->hide();
    }
    if (indicator) {
        indicator->stop();
    }
    // Handlers belong to one message; left in place, they would also run on the click for the next
    // one.
    ResetAllListeners();
    if (esconnect) {
        esconnect->ClearErrorText();
    }
}

bool FortschrittAnzeige::IsOpen() const {
    // isHidden reads the panel's own state, so an open overlay counts as open even while its
    // parent is not on screen.
    return fortschrittAnzeige && !fortschrittAnzeige->isHidden();
}

// Empties the text only: the panel stays as it is, and so does the minimum height SetText
// reserved.
void FortschrittAnzeige::ResetText() {
    if (SOFT_ASSERT(fortschrittText)) {
        fortschrittText->clear();
    }
}

void FortschrittAnzeige::SetDatenschutzBtn(bool isOn) {
    if (SOFT_ASSERT(datenschutzBtn)) {
        datenschutzBtn->setVisible(isOn);
    }
}

// Logs where the loss was reported and what the button would do, shows the text at once and
// returns; the login screen follows one second later from the frame loop.
void FortschrittAnzeige::RelogAfterConnectionLoss(const QString& msg) {
    qCInfo(lcScreens).noquote() << "Stacktrace:\n" + currentCallStack();
    qCInfo(lcScreens).noquote() << "method from: " + msg;
    if (button) {
        qCInfo(lcScreens).noquote() << button->objectName();
        qCInfo(lcScreens).noquote() << button->describeDesignTimeHandlers();
    }
    showBackToLogin();
    if (SOFT_ASSERT(loop)) {
        loop->callAfter(
            kRelogDelaySeconds, [this] { backToLoginScreen(); }, this);
    }
}

// Returns at once as well, but the text appears only after `time` seconds. The screen below stays
// uncovered by this message until then.
void FortschrittAnzeige::RelogAfterConnectionLoss(const QString& /*msg*/, double time) {
    if (SOFT_ASSERT(loop)) {
        loop->start(relogAfter(time), this);
    }
}

// With a `time` of 5, the text appears after 5 s and the login screen after 7 s. `time` is taken
// by value, so it stays valid in the coroutine across the waits.
Task FortschrittAnzeige::relogAfter(double time) {
    co_await loop->seconds(time);
    qCInfo(lcScreens).noquote() << "Stacktrace:\n" + currentCallStack();
    showBackToLogin();
    co_await loop->seconds(kTimedRelogDelaySeconds);
    backToLoginScreen();
}

// Shown without a button, so the ring turns and no tap can close it during the wait. Without a
// text table the message is empty.
void FortschrittAnzeige::showBackToLogin() {
    SetText(lookupText ? lookupText(QStringLiteral("backToLogin")) : QString(), false);
}

// The overlay owns the wait, so a replaced screen set never returns to a login screen.
void FortschrittAnzeige::backToLoginScreen() {
    if (esconnect) {
        esconnect->BackToLoginScreen(0.0);
    }
}

// Reads the caption at the click, since SetText and SetButtonText change it from message to
// message.
void FortschrittAnzeige::logButtonClick() {
    qCInfo(lcScreens).noquote() << "overlay button:" << GetButtonText();
}
