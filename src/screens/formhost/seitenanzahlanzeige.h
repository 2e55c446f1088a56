#pragma once

#include "engine/pagecounter.h"
#include "platform/frameloop.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class LoadUI;
class QAbstractButton;
class QLabel;
class QScrollBar;
class QWidget;
class SeitenanzeigeControl;
class TouchState;
struct TouchFrame;

// The page counter: which page is shown, the arrows and dots that say so, the title line, the
// send button that only the last page enables, and the horizontal swipe that turns one page.
// The classic pages are the page container's children; another layout hands in its own pages
// and the way to show one.
class SeitenAnzahlAnzeige : public QObject, public PageCounter {
    Q_OBJECT
public:
    struct Parts {
        QWidget* viewPort = nullptr;  // the page container; its child widgets are the pages
        QLabel* seitenAnzahlView = nullptr;
        // "von N" beside the counter: the counter itself holds the current page only.
        QLabel* seitenVon = nullptr;
        QLabel* topText = nullptr;
        QAbstractButton* sendButton = nullptr;
        QScrollBar* scrollbar = nullptr;  // of the page scroll view
        // Back and forward; a click steps one page.
        std::array<QAbstractButton*, 2> arrowsImage{};
        SeitenanzeigeControl* control = nullptr;
        LoadUI* loadUI = nullptr;  // the page names
        // Swipes; without them none happens. The step on the loop lives from a touch-down
        // until no touch is left.
        FrameLoop* loop = nullptr;
        TouchState* touch = nullptr;
        // While either is shown a swipe turns no page.
        QWidget* einfuehrungsText = nullptr;
        QWidget* abschlussText = nullptr;
        // The pages in order; by default the page container's child widgets.
        std::function<QList<QWidget*>()> pages;
        // Shows one page (the screen flow's ActivateWindow); by default the page is shown.
        std::function<void(QWidget* page)> activateWindow;
        // "PraxColor" as stored, empty when none; by default read through Global.
        std::function<QString()> storedPraxColor;
    };

    enum Arrow { Back = 0, Forward = 1 };

    explicit SeitenAnzahlAnzeige(Parts parts, QObject* parent = nullptr);
    ~SeitenAnzahlAnzeige() override;

    // PageCounter
    void RefreshAnzahl() override;
    void SetWindowName(const QString& name) override;
    bool HasPages() const override { return !viewportChildren.isEmpty(); }
    void ClearPages() override;

    // Relative move by whole pages (-1 back, +1 forward).
    void SwitchView(int zaehlSchritt);
    // Absolute move to a 1-based page.
    void GotoView(int zaehlSchritt);
    int GetSeiteanzahl() const { return maxSeitenAnzahl; }
    // The page the counter shows, 1-based.
    int CurrentPage() const;

    // The per-frame work while a touch is down: swipe detection.
    void Update();
    void Swipe(const TouchFrame& frame);
    void UpdateSendCaption();
    // After a successful send, and whenever the send button is made unusable from outside.
    void SetSendCaptionWhite();
    // Whether the touch that began at a screen position scrolls a view: such a touch turns
    // no page, however far it moves sideways.
    void SetScrollingTouch(std::function<bool(const QPointF& start)> scrolls);

    // The arrow image each arrow shows now (0 to 3, see navigationtemplates::Arrow).
    int ShownArrow(Arrow arrow) const { return shownArrow[arrow]; }
    QColor SendCaptionColor() const { return sendCaptionColor; }
    bool HasFrameStep() const { return frameStep != 0; }

    int swipeResistanceX = 50;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(int target);
    void SetArrow(Arrow arrow, int image);
    void SetSendCaptionColor(const QColor& color);
    void OnTouchBegan();
    void KeepCounterWidth();
    void StartFrameStep();
    void StopFrameStep();
    bool SwipeBlocked() const;
    void ActivateWindow(QWidget* page);
    void AdoptBuiltPages();
    QWidget* PageToShow(int target);

    Parts parts;
    // The form hands out its classic pages by number, building one when it is first shown.
    bool pagesFromForm = false;
    int maxSeitenAnzahl = 0;
    QPointer<QWidget> viewPort;
    QList<QPointer<QWidget>> viewportChildren;
    QPointer<QLabel> seitenAnzahlView;
    QPointer<QLabel> seitenVon;
    QPointer<QLabel> topText;
    QPointer<QAbstractButton> sendButton;
    QPointer<QScrollBar> scrollbar;
    std::array<QIcon, 4> arrows;
    std::array<QPointer<QAbstractButton>, 2> arrowsImage;
    std::array<int, 2> shownArrow{1, 2};
    QPointer<SeitenanzeigeControl> control;
    QPointF touchPosition;
    bool isTouch = false;
    std::function<bool(const QPointF&)> scrollingTouch;
    QColor sendCaptionColor;
    FrameLoop::Id frameStep = 0;
    int designCounterWidth = -1;
};
