#pragma once

#include "platform/ui/look/statecolors.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QScrollBar;
class QWidget;
class IndicatorWidget;
class SeitenanzeigeControl;

// Gives the fixed screen elements the practice colour P. Which elements take part is the
// screen design's choice: the main window registers them in the five lists.
class UIColoring : public QObject {
    Q_OBJECT
public:
    struct Parts {
        // The page indicator's dot of the current page.
        std::function<void(const QColor&)> setActiveColor;
        QAbstractButton* sendButton = nullptr;  // optional
    };

    explicit UIColoring(Parts parts, QObject* parent = nullptr);

    void addText(QWidget* text);
    void addScrollbar(QScrollBar* scrollbar);
    void addImage(QWidget* image);
    // `design` carries the pressed and disabled colours that the colouring keeps.
    void addButton(QAbstractButton* button, const StateColors& design = {});
    void addToggle(QAbstractButton* toggle, const StateColors& design = {});
    // A row of page dots: the current page's dot wears P. The patient's round that owns the
    // row is built after the link's start, which may already have coloured the screen: a row
    // registered then takes the colour at once.
    void addDots(SeitenanzeigeControl* dots);
    // The page counter's send button: a button of the list whose caption ColorUI makes white
    // and which then follows the button's state (SendCaptionColor).
    void addSendButton(QAbstractButton* send, const StateColors& design = {});
    // A white picture on the top bar (the options gear): it takes the title's colour.
    void addTopBarIcon(QLabel* icon);
    // The connection light on the top bar: its ring follows the bar's colour.
    void addTopBarIndicator(IndicatorWidget* indicator);

    // Colours the registered elements with the stored practice colour. A "PraxColor" that is
    // no colour leaves the design colours (and is logged once); returns whether it coloured.
    bool ColorUI();
    void ColorUI(const QColor& p);

    // The stored practice colour, when it is one.
    static std::optional<QColor> StoredPraxColor();

    // The link's brightness rule: dark text reads on `colour` (threshold 0.5).
    static bool BrightLuminance(const QColor& colour);
    static QColor TextColorOn(const QColor& colour);

    // What each kind of element gets.
    static QColor TextColor(const QString& elementName, const QColor& p);
    // A caption on a face drawn in `face`: the brightness rule's choice by P where it reads,
    // otherwise the text colour that does.
    static QColor CaptionOn(const QColor& face, const QColor& p);
    // The current page's dot: P, or the nearest shade that stands apart from the others.
    static QColor DotColor(const QColor& p, const QColor& inactive);
    static QColor ScrollbarColor(const QColor& p);
    static QColor ImageColor(const QString& elementName, const QColor& p);
    StateColors ButtonColors(const QColor& p, const StateColors& design = {}) const;
    StateColors ToggleColors(const QString& elementName, const QColor& p,
                             const StateColors& design = {}) const;

    // A patient or questionnaire button made after start-up, while the colour is adopted or
    // the interface coloured.
    void ColorNewButton(QAbstractButton* button) const;
    // The send button's caption: by brightness while enabled, white while disabled.
    QColor SendCaptionColor(bool enabled, const QColor& p) const;
    // Once ColorUI has styled the send button its style sheet outranks the page counter's
    // caption colour, so the caption follows here; restyles only when the state changed.
    void ColorSendCaption(bool enabled);

    // The practice logo in both logo images, `logoScaling` wide with the image's proportions.
    static QSize LogoSize(const QSize& image, int logoScaling);
    void SetPraxisLogo(const QImage& logo, QLabel* einfuehrungLogo, QLabel* hinweisLogo) const;

    double buttonColorStrength = 0.75;
    int logoScaling = 200;
    QList<QPointer<QWidget>> allTextForColoring;
    QList<QPointer<QScrollBar>> allScrollbarForColoring;
    QList<QPointer<QWidget>> allImagesForColoring;
    QList<QPointer<QAbstractButton>> allButtonsForColoring;
    QList<QPointer<QAbstractButton>> allTogglesForColoring;
    QList<QPointer<SeitenanzeigeControl>> allDotsForColoring;
    QList<QPointer<QLabel>> allTopBarIcons;
    QList<QPointer<IndicatorWidget>> allTopBarIndicators;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColorDots(SeitenanzeigeControl* dots, const QColor& p) const;

    Parts parts;
    QList<StateColors> buttonDesigns;
    QList<StateColors> toggleDesigns;
    bool rejectionLogged = false;
    // P as ColorUI applied it in this run; a colour stored later waits for the next start.
    std::optional<QColor> coloredWith;
    std::optional<bool> sendCaptionEnabled;
};
