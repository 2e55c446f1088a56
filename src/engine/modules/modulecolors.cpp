/*
 * Derives the colours of a module's controls from M, P and the background, then writes them into
 * palettes and style sheets. Text colours for surfaces and chosen faces are picked against the
 * face as drawn, after translucent colours are flattened onto what lies below. SetChoiceColors and
 * SetChoiceItems share one style sheet: its first line is the dropdown's face, the rest its rows,
 * and each method rewrites its own part and keeps the other.
 */
#include "engine/modules/modulecolors.h"

#include "platform/ui/look/htmlcolor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

#include "engine/modules/windowmodule.h"
#include "platform/ui/look/colorscale.h"

namespace {

QString css(const QColor& color) {
    return HtmlColor::styleSheetText(color);
}

// A module control's own rules, matched on the control only, never on its children.
const char* const kMarker = "moduleColors";

// Gives a selector such as QComboBox[moduleColors="true"]. The setters set the property before the
// style sheet, since a later property change does not by itself make Qt match the rules again.
QString own(const QWidget* widget) {
    return QStringLiteral("%1[%2=\"true\"]")
        .arg(QLatin1String(widget->metaObject()->className()), QLatin1String(kMarker));
}

}  // namespace

QColor ModuleColors::doubledP() const {
    return ColorScale::scaled(p, 2.0);
}

QColor ModuleColors::doubledM() const {
    return ColorScale::scaled(m, 2.0);
}

QColor ModuleColors::textBy2P() const {
    return ColorScale::textOn(WindowModule::BrightLuminance(doubledP()));
}

QColor ModuleColors::textBy2M() const {
    return ColorScale::textOn(WindowModule::BrightLuminance(doubledM()));
}

QColor ModuleColors::choiceGraphic() const {
    return ColorScale::withAlpha(doubledP(), 0.5);
}

QColor ModuleColors::surface() const {
    return ColorScale::flattened(m, under);
}

QColor ModuleColors::textOnSurface(const QColor& preferred) const {
    return ColorScale::readableTextOn(surface(), preferred);
}

QColor ModuleColors::selectedSwitch() const {
    const QColor unselected(0xff, 0xff, 0xff);
    // Flattened onto white, the face of an unchosen answer, so a translucent P is compared as the
    // eye sees it.
    return ColorScale::apartFrom(ColorScale::flattened(doubledP(), unselected), unselected);
}

QColor ModuleColors::selectedCaption() const {
    return ColorScale::readableTextOn(selectedSwitch(), textBy2P());
}

QColor ModuleColors::choiceFace() const {
    // Two layers: the half-opaque 2P lies on surface(), which is itself M over the background.
    return ColorScale::flattened(choiceGraphic(), surface());
}

QColor ModuleColors::choiceText(const QColor& preferred) const {
    return ColorScale::readableTextOn(choiceFace(), preferred);
}

// Through the palette: a style sheet of its own would cut the label off from the fonts the
// builder gives the form.
void ModuleColors::SetTextColor(QWidget* text, const QColor& colour) {
    if (!text) {
        return;
    }
    QPalette palette = text->palette();
    // Labels draw with WindowText, input fields with Text and buttons with ButtonText; setting all
    // three lets one call serve each of them.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    text->setPalette(palette);
}

void ModuleColors::SetSwitchGraphic(QAbstractButton* toggle, const QColor& colour,
                                    const QColor& text) {
    if (!toggle) {
        return;
    }
    toggle->setProperty(kMarker, true);
    // A tick box gets colour on its indicator only, so `text` plays no part here.
    if (qobject_cast<QCheckBox*>(toggle) != nullptr) {
        toggle->setStyleSheet(QStringLiteral("%1::indicator:checked{background-color:%2;}")
                                  .arg(own(toggle), css(colour)));
        return;
    }
    // The page's design gives a chosen answer white text, unreadable on a bright 2P.
    toggle->setStyleSheet(
        QStringLiteral("%1:checked{background-color:%2;border-color:%2;color:%3;}")
            .arg(own(toggle), css(colour), css(text)));
}

void ModuleColors::SetChoiceColors(QComboBox* choice, const QColor& graphic, const QColor& text) {
    if (!choice) {
        return;
    }
    choice->setProperty(kMarker, true);
    // Everything after the first line break is kept, so repeated calls replace the face instead of
    // piling up rules. The new face must therefore stay on one line; a sheet without a line break
    // counts wholly as the old face.
    const QString rules = choice->styleSheet().section(QLatin1Char('\n'), 1);
    choice->setStyleSheet(QStringLiteral("%1{background-color:%2;color:%3;}\n")
                              .arg(own(choice), css(graphic), css(text)) +
                          rules);
}

void ModuleColors::SetChoiceItems(QComboBox* choice, const QColor& normal,
                                  const QColor& highlighted) {
    if (!choice) {
        return;
    }
    choice->setProperty(kMarker, true);
    // The first line is the control's own face (SetChoiceColors); the list follows it.
    const QString face = choice->styleSheet().section(QLatin1Char('\n'), 0, 0);
    const QColor list(0xff, 0xff, 0xff);
    // The rows are drawn on a white list, so their text is chosen for the flattened colour while
    // the rule itself keeps the original one.
    const QColor normalFace = ColorScale::flattened(normal, list);
    const QColor highlightedFace = ColorScale::flattened(highlighted, list);
    // The line break is written even when the face is still empty, so the rows never slip into the
    // first line, which SetChoiceColors replaces.
    choice->setStyleSheet(
        face + QStringLiteral("\nQAbstractItemView::item{background-color:%1;color:%2;}"
                              "QAbstractItemView::item:hover,QAbstractItemView::item:selected"
                              "{background-color:%3;color:%4;}")
                   .arg(css(normal), css(ColorScale::readableTextOn(normalFace)), css(highlighted),
                        css(ColorScale::readableTextOn(highlightedFace))));
}
