/*
 * Turns the form's pages and keeps the counter, arrows, dots, title and send button in step with
 * the page shown. RefreshAnzahl() counts the pages and starts at the first; after that arrow
 * clicks and swipes go through SwitchView() to Show(), which clamps the target and updates
 * everything. The current page is kept only as the counter label's text. Touches are read by a
 * frame step that runs from the first finger down until no touch is left.
 */
#include "screens/formhost/seitenanzahlanzeige.h"

#include "engine/loadui.h"
#include "platform/ui/look/colorscale.h"
#include "platform/ui/look/htmlcolor.h"
#include "platform/ui/touch/touchstate.h"
#include "screens/formhost/navigationtemplates.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDarkGrey = ColorScale::darkGrey();
const QColor kWhite = ColorScale::white();

QList<QWidget*> ChildPages(QWidget* container) {
    return container != nullptr ? container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                                : QList<QWidget*>();
}

}  // namespace

SeitenAnzahlAnzeige::SeitenAnzahlAnzeige(Parts given, QObject* parent)
    : QObject(parent),
      parts(std::move(given)),
      viewPort(parts.viewPort),
      seitenAnzahlView(parts.seitenAnzahlView),
      seitenVon(parts.seitenVon),
      topText(parts.topText),
      sendButton(parts.sendButton),
      scrollbar(parts.scrollbar),
      arrowsImage{parts.arrowsImage[0], parts.arrowsImage[1]},
      control(parts.control) {
    for (int i = 0; i < 4; ++i) {
        arrows[std::size_t(i)] = QIcon(navigationtemplates::ArrowResource(i));
    }
    // Without a page source from the caller, the container's direct children are counted. If there
    // is also a form, PageToShow() asks the form for each page instead of looking it up in the
    // remembered list.
    if (!parts.pages) {
        pagesFromForm = parts.loadUI != nullptr;
        parts.pages = [this] { return ChildPages(viewPort); };
    }
    if (!parts.storedPraxColor) {
        parts.storedPraxColor = [] { return Global::Settings().Get(SettingsKeys::praxColor); };
    }
    if (sendButton) {
        sendButton->setEnabled(false);
        // The caption follows the button's state when it changes, not by polling.
        sendButton->installEventFilter(this);
    }
    if (parts.touch != nullptr) {
        connect(parts.touch, &TouchState::touchBegan, this, &SeitenAnzahlAnzeige::OnTouchBegan);
    }
    if (arrowsImage[Back]) {
        connect(arrowsImage[Back], &QAbstractButton::clicked, this, [this] { SwitchView(-1); });
    }
    if (arrowsImage[Forward]) {
        connect(arrowsImage[Forward], &QAbstractButton::clicked, this, [this] { SwitchView(1); });
    }
}

SeitenAnzahlAnzeige::~SeitenAnzahlAnzeige() {
    // The step's callback holds this object, so it must leave the loop first.
    StopFrameStep();
}

int SeitenAnzahlAnzeige::CurrentPage() const {
    // An empty or non-numeric text reads as 0, which Show() raises to page 1.
    return seitenAnzahlView ? seitenAnzahlView->text().toInt() : 0;
}

void SeitenAnzahlAnzeige::RefreshAnzahl() {
    if (seitenAnzahlView) {
        seitenAnzahlView->setText(QStringLiteral("1"));
    }
    const QList<QWidget*> children = parts.pages();
    // The form knows its pages before their widgets are made.
    const int planned = parts.loadUI ? parts.loadUI->form().PageCount() : 0;
    // With one widget made and five pages planned the count is 5, so the last page and the dots
    // are right from the start.
    maxSeitenAnzahl = std::max(int(children.size()), planned);
    // The list is replaced only when the counts differ. ClearPages() between two forms empties it,
    // so that a new form with as many pages is taken over too.
    if (children.size() != viewportChildren.size()) {
        viewportChildren = {children.begin(), children.end()};
    }
    // A one-page form is on its last page at once: the patient must be able to send it.
    if (sendButton) {
        sendButton->setEnabled(maxSeitenAnzahl == 1);
    }
    SetArrow(Back, navigationtemplates::BackAtEnd);
    SetArrow(Forward, navigationtemplates::ForwardUsable);
    if (!viewportChildren.isEmpty()) {
        for (const QPointer<QWidget>& page : std::as_const(viewportChildren)) {
            if (page) {
                page->hide();
            }
        }
        ActivateWindow(viewportChildren.first());
    }
    if (control) {
        // The old dots go before the new ones are made for the current count.
        control->ResetKugelList();
        control->InitKugeln(maxSeitenAnzahl);
    }
    KeepCounterWidth();
    if (seitenVon) {
        const QString pattern = Global::GetLStr(QStringLiteral("pageOf"));
        seitenVon->setText(maxSeitenAnzahl > 0 && !pattern.isEmpty() ? pattern.arg(maxSeitenAnzahl)
                                                                     : QString());
    }
    UpdateSendCaption();
}

// Wide enough for the last page's number, so that turning the pages never moves the bar.
void SeitenAnzahlAnzeige::KeepCounterWidth() {
    if (!seitenAnzahlView) {
        return;
    }
    // Recorded once, before the first widening, so that a long form does not leave its width
    // behind for a shorter one.
    if (designCounterWidth < 0) {
        designCounterWidth = seitenAnzahlView->minimumWidth();
    }
    // Measuring needs the font the style sheet gives, which may not be applied before the label is
    // first shown.
    seitenAnzahlView->ensurePolished();
    const int widest =
        seitenAnzahlView->fontMetrics().horizontalAdvance(QString::number(maxSeitenAnzahl));
    seitenAnzahlView->setMinimumWidth(std::max(designCounterWidth, widest));
}

void SeitenAnzahlAnzeige::SetWindowName(const QString& name) {
    if (topText) {
        topText->setText(name);
    }
}

// With the count at 0, OnTouchBegan() starts no frame step until RefreshAnzahl() has found pages
// again.
void SeitenAnzahlAnzeige::ClearPages() {
    viewportChildren.clear();
    maxSeitenAnzahl = 0;
    isTouch = false;
    StopFrameStep();
}

void SeitenAnzahlAnzeige::SwitchView(int zaehlSchritt) {
    Show(CurrentPage() + zaehlSchritt);
}

void SeitenAnzahlAnzeige::GotoView(int zaehlSchritt) {
    Show(zaehlSchritt);
}

// Takes a page number counted from 1; any value is allowed, as it is clamped to the existing
// pages.
void SeitenAnzahlAnzeige::Show(int target) {
    if (scrollbar && scrollbar->value() != scrollbar->minimum()) {
        scrollbar->setValue(scrollbar->minimum());
    }
    // Both arrows start as usable and the bounds below correct them. With 5 pages a target of 6
    // becomes 5 with the forward arrow at its end, and 0 becomes 1 with the back arrow at its end;
    // a single page puts both at their end.
    SetArrow(Back, navigationtemplates::BackUsable);
    SetArrow(Forward, navigationtemplates::ForwardUsable);
    // The upper bound first, so that with no pages the target is 1.
    if (target >= maxSeitenAnzahl) {
        target = maxSeitenAnzahl;
        SetArrow(Forward, navigationtemplates::ForwardAtEnd);
    }
    if (target <= 1) {
        target = 1;
        SetArrow(Back, navigationtemplates::BackAtEnd);
    }
    if (seitenAnzahlView) {
        seitenAnzahlView->setText(QString::number(target));
    }
    // Fetched before the others are hidden, because this can add pages to the list. The page to be
    // shown is left out of the hiding, so turning to the current page does not make it flicker.
    QWidget* shown = PageToShow(target);
    for (const QPointer<QWidget>& page : std::as_const(viewportChildren)) {
        if (page && page != shown) {
            page->hide();
        }
    }
    ActivateWindow(shown);
    if (parts.loadUI) {
        const QStringList names = parts.loadUI->form().GetWindowsNames();
        // With fewer names than pages the title keeps its last text.
        if (!names.isEmpty() && target <= names.size()) {
            SetWindowName(names[target - 1]);
        }
    }
    if (control) {
        control->ControlKugeln(target);
    }
    if (sendButton) {
        // With no pages the target is 1 and the count 0, so the button stays disabled.
        sendButton->setEnabled(target == maxSeitenAnzahl);
    }
    UpdateSendCaption();
}

// The pages shown so far are remembered, to be hidden when another one is shown: the ones
// shown before have left the page container.
QWidget* SeitenAnzahlAnzeige::PageToShow(int target) {
    if (pagesFromForm) {
        QWidget* page = parts.loadUI->form().Page(target);
        if (page != nullptr && !viewportChildren.contains(page)) {
            viewportChildren.append(page);
        }
        return page;
    }
    // A page beyond the first may still wait for its modules.
    if (parts.loadUI && target > 1) {
        // The form has to be completed before the list is topped up, or the index below could miss
        // a page that was only planned.
        parts.loadUI->form().ensureComplete();
        AdoptBuiltPages();
    }
    // The target counts from 1, the list from 0; a page deleted in the meantime gives null.
    return target >= 1 && target <= viewportChildren.size() ? viewportChildren[target - 1].data()
                                                            : nullptr;
}

// The pages made after the count: the ones shown before have left the page container.
void SeitenAnzahlAnzeige::AdoptBuiltPages() {
    if (viewportChildren.size() >= maxSeitenAnzahl) {
        return;
    }
    for (QWidget* page : parts.pages()) {
        // Pages already in the list keep their place and new ones go to the end, so the index
        // still matches the page number.
        if (!viewportChildren.contains(page)) {
            viewportChildren.append(page);
        }
    }
}

void SeitenAnzahlAnzeige::ActivateWindow(QWidget* page) {
    if (page == nullptr) {
        return;
    }
    // A caller's own function replaces show() entirely and has to make the page visible itself.
    if (parts.activateWindow) {
        parts.activateWindow(page);
    } else {
        page->show();
    }
}

void SeitenAnzahlAnzeige::SetArrow(Arrow arrow, int image) {
    shownArrow[arrow] = image;
    if (arrowsImage[arrow]) {
        arrowsImage[arrow]->setIcon(arrows[std::size_t(image)]);
    }
}

void SeitenAnzahlAnzeige::Update() {
    if (parts.touch == nullptr) {
        StopFrameStep();
        return;
    }
    const TouchFrame& frame = parts.touch->frame();
    // Read before the count is checked, so that a finger's end is handled before the step stops.
    Swipe(frame);
    // The touch has ended and been read: nothing moves until the next one goes down.
    if (frame.count() == 0) {
        StopFrameStep();
    }
}

bool SeitenAnzahlAnzeige::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && watched == sendButton) {
        UpdateSendCaption();
    }
    // The event is only observed: the button still gets it.
    return QObject::eventFilter(watched, event);
}

void SeitenAnzahlAnzeige::OnTouchBegan() {
    if (maxSeitenAnzahl > 0) {
        StartFrameStep();
    }
}

bool SeitenAnzahlAnzeige::SwipeBlocked() const {
    // isHidden() asks whether the panel itself was hidden, so an open panel blocks swipes even
    // while its window is not visible.
    const auto shown = [](QWidget* panel) { return panel != nullptr && !panel->isHidden(); };
    return shown(parts.einfuehrungsText) || shown(parts.abschlussText);
}

void SeitenAnzahlAnzeige::Swipe(const TouchFrame& frame) {
    // A finger that was part of a pinch turns no page when the other one lifts first.
    if (frame.count() > 1) {
        isTouch = true;
    }
    // Returning here leaves the latch as it is, so after a pinch the remaining finger stays
    // ineffective until it ends or a new touch begins.
    if (SwipeBlocked() || frame.count() != 1) {
        return;
    }
    const TouchPoint& touch = frame.touches.first();
    switch (touch.phase) {
        case TouchPhase::Began:
            touchPosition = touch.position;
            // A touch that was cancelled never ended: a new one starts unlatched.
            isTouch = false;
            break;
        case TouchPhase::Moved: {
            // Asked with the point where the finger went down; once something there scrolls, the
            // whole touch belongs to it and turns no page.
            if (!isTouch && scrollingTouch && scrollingTouch(touch.startPosition)) {
                isTouch = true;
                break;
            }
            const qreal distance = touch.position.x() - touchPosition.x();
            if (std::abs(distance) > swipeResistanceX && !isTouch) {
                // A finger moving right goes back, left goes on. From x 300 to 180 the distance is
                // -120, which turns one page forward if the resistance is below 120. The latch
                // then allows one turn per touch.
                SwitchView(distance >= 0 ? -1 : 1);
                isTouch = true;
            }
            break;
        }
        case TouchPhase::Ended:
            isTouch = false;
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Cancelled:
            break;
    }
}

void SeitenAnzahlAnzeige::UpdateSendCaption() {
    if (!sendButton) {
        return;
    }
    const QString stored = parts.storedPraxColor();
    // Without a stored colour the caption keeps the colour it has.
    if (stored.isEmpty()) {
        return;
    }
    // A disabled button has a white caption whatever the stored colour; enabled, it turns dark
    // grey on a bright colour.
    if (!sendButton->isEnabled()) {
        SetSendCaptionColor(kWhite);
        return;
    }
    SetSendCaptionColor(ColorScale::brighterThan(HtmlColor::parseOrFailure(stored), 0.5) ? kDarkGrey
                                                                                         : kWhite);
}

void SeitenAnzahlAnzeige::SetScrollingTouch(std::function<bool(const QPointF&)> scrolls) {
    scrollingTouch = std::move(scrolls);
}

void SeitenAnzahlAnzeige::SetSendCaptionWhite() {
    SetSendCaptionColor(kWhite);
}

void SeitenAnzahlAnzeige::SetSendCaptionColor(const QColor& color) {
    // An unchanged colour ends here, so the palette is not set again on each page turn.
    if (color == sendCaptionColor || !sendButton) {
        return;
    }
    sendCaptionColor = color;
    QPalette palette = sendButton->palette();
    // All three groups get the colour, so that it does not change when the window loses focus or
    // the button is disabled.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ButtonText, color);
    }
    sendButton->setPalette(palette);
}

void SeitenAnzahlAnzeige::StartFrameStep() {
    // 0 means that no step is registered; the check keeps a second finger from adding another one.
    if (frameStep == 0 && parts.loop != nullptr) {
        frameStep = parts.loop->addStep([this] { Update(); }, this);
    }
}

void SeitenAnzahlAnzeige::StopFrameStep() {
    if (frameStep != 0 && parts.loop != nullptr) {
        parts.loop->removeStep(frameStep);
    }
    // Reset even without a loop, so that stopping twice is harmless.
    frameStep = 0;
}
