#include "screens/practicelook/uicoloring.h"

#include "platform/ui/look/colorscale.h"
#include "platform/ui/look/htmlcolor.h"
#include "platform/ui/look/pixmaptint.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/logging.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

namespace {

const QString kTopText = QStringLiteral("TopFensterText");
const QString kMitteBackground = QStringLiteral("Mitte Background");
const QString kItem = QStringLiteral("Item");
const char* const kToggleMarker = "praxToggle";
// The screens' disabled grey. A coloured button's own style sheet outranks the screen's
// disabled rule, so without it a disabled button would look usable in the practice colour.
const QColor kDesignDisabled(0xb8, 0xc4, 0xcc);
// What the coloured elements are drawn on: the white title head and options card, the white
// face of an unselected switch, the screens' light background behind the page scrollbar.
const QColor kWhiteSurface(0xff, 0xff, 0xff);
const QColor kScreenBackground(0xee, 0xf2, 0xf5);

// A colour as the screen shows it: with its alpha on the white it is drawn over.
QColor drawn(const QColor& colour) {
    return ColorScale::flattened(colour, kWhiteSurface);
}

QString css(const QColor& color) {
    return HtmlColor::styleSheetText(color);
}

void colorScrollbar(QScrollBar* bar, const QColor& p) {
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{width:10px;background:transparent;margin:0;}"
                       "QScrollBar::handle:vertical{background-color:%1;border-radius:5px;"
                       "min-height:48px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical"
                       "{background:transparent;}")
            .arg(css(p)));
}

// A switch shows its colour while it is on; its mark (the caption) becomes white.
// A button whose caption is made of labels (name and birth date, say): the labels carry the
// caption colour, which the button's own style would not reach.
void colorCaptionLabels(QAbstractButton* button, const QColor& text) {
    for (QLabel* label : button->findChildren<QLabel*>()) {
        StateColorStyle::apply(label, {QColor(), QColor(), QColor(), QColor(), text});
    }
}

void colorToggle(QAbstractButton* toggle, const StateColors& colors) {
    toggle->setProperty(kToggleMarker, true);
    const QString on = QStringLiteral("*[%1=\"true\"]").arg(QLatin1String(kToggleMarker));
    QString sheet = QStringLiteral("%1:checked{background-color:%2;border:2px solid %2;color:%3;}")
                        .arg(on, css(colors.normal), css(colors.text));
    sheet +=
        QStringLiteral("%1:checked:hover{background-color:%2;}").arg(on, css(colors.highlighted));
    sheet += QStringLiteral("%1:pressed{background-color:%2;}").arg(on, css(colors.pressed));
    if (colors.disabled.isValid()) {
        sheet += QStringLiteral("%1:disabled{background-color:%2;}").arg(on, css(colors.disabled));
    }
    toggle->setStyleSheet(sheet);
}

}  // namespace

UIColoring::UIColoring(Parts parts, QObject* parent) : QObject(parent), parts(std::move(parts)) {
    setObjectName(QStringLiteral("UIColoring"));
}

void UIColoring::addText(QWidget* text) {
    allTextForColoring.append(text);
}

void UIColoring::addScrollbar(QScrollBar* scrollbar) {
    allScrollbarForColoring.append(scrollbar);
}

void UIColoring::addImage(QWidget* image) {
    allImagesForColoring.append(image);
}

void UIColoring::addButton(QAbstractButton* button, const StateColors& design) {
    allButtonsForColoring.append(button);
    buttonDesigns.append(design);
}

void UIColoring::addToggle(QAbstractButton* toggle, const StateColors& design) {
    allTogglesForColoring.append(toggle);
    toggleDesigns.append(design);
}

void UIColoring::addTopBarIcon(QLabel* icon) {
    allTopBarIcons.append(icon);
}

void UIColoring::addTopBarIndicator(IndicatorWidget* indicator) {
    allTopBarIndicators.append(indicator);
}

void UIColoring::addDots(SeitenanzeigeControl* dots) {
    if (!dots) {
        return;
    }
    allDotsForColoring.append(dots);
    if (coloredWith) {
        ColorDots(dots, *coloredWith);
    }
}

void UIColoring::addSendButton(QAbstractButton* send, const StateColors& design) {
    if (!send) {
        return;
    }
    parts.sendButton = send;
    addButton(send, design);
    send->installEventFilter(this);
}

bool UIColoring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && watched == parts.sendButton) {
        ColorSendCaption(parts.sendButton->isEnabled());
    }
    return QObject::eventFilter(watched, event);
}

// The dot of the page shown now is the one in the old active colour.
void UIColoring::ColorDots(SeitenanzeigeControl* dots, const QColor& p) const {
    const QColor before = dots->activeColor;
    const QList<KugelAnzeige*> kugeln = dots->kugeln();
    const QColor inactive =
        kugeln.isEmpty() ? dots->inactiveColor() : kugeln.first()->recordedColor();
    const QColor active = DotColor(p, inactive);
    dots->activeColor = active;
    for (KugelAnzeige* dot : dots->kugeln()) {
        if (dot->color() == before) {
            dot->SetColor(active);
        }
    }
}

std::optional<QColor> UIColoring::StoredPraxColor() {
    const QString text = Global::Settings().Get(SettingsKeys::praxColor);
    std::optional<QColor> colour = HtmlColor::parse(text);
    if (colour) {
        Global::GetPraxColor();
    }
    return colour;
}

bool UIColoring::ColorUI() {
    const std::optional<QColor> p = StoredPraxColor();
    if (!p) {
        // The parser's failure value would be transparent black: text and buttons vanish.
        if (!rejectionLogged) {
            qCWarning(lcScreens) << "the practice colour is no colour; the design colours stay";
            rejectionLogged = true;
        }
        return false;
    }
    ColorUI(*p);
    return true;
}

void UIColoring::ColorUI(const QColor& p) {
    coloredWith = p;
    if (parts.setActiveColor) {
        parts.setActiveColor(p);
    }
    for (SeitenanzeigeControl* dots : std::as_const(allDotsForColoring)) {
        if (dots) {
            ColorDots(dots, p);
        }
    }
    for (QWidget* text : std::as_const(allTextForColoring)) {
        if (text) {
            StateColorStyle::apply(
                text, {QColor(), QColor(), QColor(), QColor(), TextColor(text->objectName(), p)});
        }
    }
    for (QScrollBar* bar : std::as_const(allScrollbarForColoring)) {
        if (bar) {
            colorScrollbar(bar, ScrollbarColor(p));
        }
    }
    for (QWidget* image : std::as_const(allImagesForColoring)) {
        if (!image) {
            continue;
        }
        const QColor colour = ImageColor(image->objectName(), p);
        auto* label = qobject_cast<QLabel*>(image);
        if (label && !label->pixmap().isNull()) {
            PixmapTint::tint(label, colour);
        } else {
            StateColorStyle::apply(image, {colour, QColor(), QColor(), QColor(), QColor()});
        }
    }
    for (qsizetype i = 0; i < allButtonsForColoring.size(); ++i) {
        QAbstractButton* button = allButtonsForColoring[i];
        if (!button) {
            continue;
        }
        StateColors colors = ButtonColors(p, buttonDesigns.value(i));
        if (button == parts.sendButton) {
            colors.text = ColorScale::white();
            sendCaptionEnabled.reset();
        }
        StateColorStyle::apply(button, colors);
        colorCaptionLabels(button, colors.text);
    }
    for (qsizetype i = 0; i < allTogglesForColoring.size(); ++i) {
        if (QAbstractButton* toggle = allTogglesForColoring[i]) {
            colorToggle(toggle, ToggleColors(toggle->objectName(), p, toggleDesigns.value(i)));
        }
    }
    const QColor topText = TextColor(kTopText, p);
    for (QLabel* icon : std::as_const(allTopBarIcons)) {
        if (icon && !icon->pixmap().isNull()) {
            PixmapTint::tint(icon, topText);
        }
    }
    for (IndicatorWidget* indicator : std::as_const(allTopBarIndicators)) {
        if (indicator) {
            indicator->setSurface(drawn(ImageColor(QStringLiteral("Kopfzeile"), p)));
        }
    }
    // What the page counter's next frame would make of the white caption.
    if (parts.sendButton) {
        ColorSendCaption(parts.sendButton->isEnabled());
    }
}

bool UIColoring::BrightLuminance(const QColor& colour) {
    return ColorScale::brighterThan(colour, 0.5);
}

QColor UIColoring::TextColorOn(const QColor& colour) {
    return ColorScale::textOn(BrightLuminance(colour));
}

// The title in the top bar stands on P itself; every other coloured text is drawn in P on
// white, and where P is too light for that it takes the nearest darker shade that reads.
QColor UIColoring::TextColor(const QString& elementName, const QColor& p) {
    if (elementName == kTopText) {
        return ColorScale::readableTextOn(drawn(p), TextColorOn(p));
    }
    return ColorScale::darkenedUntil(drawn(p), kWhiteSurface);
}

QColor UIColoring::CaptionOn(const QColor& face, const QColor& p) {
    return ColorScale::readableTextOn(drawn(face), TextColorOn(p));
}

QColor UIColoring::DotColor(const QColor& p, const QColor& inactive) {
    if (!inactive.isValid()) {
        return p;
    }
    return ColorScale::apartFrom(drawn(p), drawn(inactive));
}

QColor UIColoring::ScrollbarColor(const QColor& p) {
    return ColorScale::apartFrom(ColorScale::flattened(p, kScreenBackground), kScreenBackground);
}

QColor UIColoring::ImageColor(const QString& elementName, const QColor& p) {
    return elementName == kMitteBackground ? ColorScale::divided(p, 0.75) : p;
}

StateColors UIColoring::ButtonColors(const QColor& p, const StateColors& design) const {
    const QColor strong = ColorScale::divided(p, buttonColorStrength);
    // Without a pressed colour of its own the style sheet would show the normal one.
    const QColor pressed = design.pressed.isValid() ? design.pressed : strong.darker(125);
    const QColor disabled = design.disabled.isValid() ? design.disabled : kDesignDisabled;
    // The caption reads on the colour drawn, P made stronger, not on P.
    return {strong, strong, pressed, disabled, CaptionOn(strong, p)};
}

StateColors UIColoring::ToggleColors(const QString& elementName, const QColor& p,
                                     const StateColors& design) const {
    const QColor strong = ColorScale::divided(p, buttonColorStrength);
    // A selected switch must stand apart from the white face of an unselected one.
    const QColor normal =
        ColorScale::apartFrom(drawn(elementName == kItem ? p : strong), kWhiteSurface);
    const QColor disabled = design.disabled.isValid() ? design.disabled : kDesignDisabled;
    return {normal, normal, strong, disabled,
            ColorScale::readableTextOn(normal, ColorScale::white())};
}

void UIColoring::ColorNewButton(QAbstractButton* button) const {
    if (!button || !(Global::GetFarbuebernahme() || Global::WasUIColored())) {
        return;
    }
    const std::optional<QColor> p = StoredPraxColor();
    if (p) {
        const StateColors colors = ButtonColors(*p);
        StateColorStyle::apply(button, colors);
        colorCaptionLabels(button, colors.text);
    }
}

QColor UIColoring::SendCaptionColor(bool enabled, const QColor& p) const {
    return enabled ? CaptionOn(ColorScale::divided(p, buttonColorStrength), p)
                   : ColorScale::white();
}

void UIColoring::ColorSendCaption(bool enabled) {
    if (!parts.sendButton || !coloredWith || sendCaptionEnabled == enabled ||
        !Global::Settings().Has(SettingsKeys::praxColor)) {
        return;
    }
    const std::optional<QColor> p = StoredPraxColor();
    if (!p) {
        return;
    }
    sendCaptionEnabled = enabled;
    const qsizetype index = allButtonsForColoring.indexOf(parts.sendButton);
    StateColors colors =
        index >= 0 ? ButtonColors(*coloredWith, buttonDesigns.value(index)) : StateColors{};
    colors.text = SendCaptionColor(enabled, *p);
    StateColorStyle::apply(parts.sendButton, colors);
}
