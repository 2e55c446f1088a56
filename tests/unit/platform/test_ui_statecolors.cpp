/*
 * Checks how StateColorStyle turns a StateColors, holding colours for normal, hover, pressed,
 * disabled and text, into a style sheet and applies it to a button. One test reads the sheet as
 * text; others render widgets with grab and compare single pixels, so no window has to be shown.
 */
#include "platform/ui/look/statecolors.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QColor colourAtCentre(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

TEST(StateColors, StyleSheetHasOneRuleForEachGivenStateInPrecedenceOrder) {
    const StateColors colors{QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90),
                             QColor(1, 2, 3, 128), QColor(Qt::white)};
    // In a Qt style sheet the later of two equally specific rules wins, so the order of the rules
    // decides which colour shows when several states hold at once.
    const QString sheet = StateColorStyle::styleSheet(colors);
    const qsizetype normal = sheet.indexOf(QStringLiteral("background-color:rgba(10,20,30,255)"));
    const qsizetype hover =
        sheet.indexOf(QStringLiteral(":hover{background-color:rgba(40,50,60,255)"));
    const qsizetype pressed =
        sheet.indexOf(QStringLiteral(":pressed{background-color:rgba(70,80,90,255)"));
    const qsizetype disabled =
        sheet.indexOf(QStringLiteral(":disabled{background-color:rgba(1,2,3,128)"));
    EXPECT_GE(normal, 0);
    EXPECT_GT(hover, normal);
    EXPECT_GT(pressed, hover);
    EXPECT_GT(disabled, pressed);
    EXPECT_TRUE(sheet.contains(QStringLiteral("color:rgba(255,255,255,255)")));

    EXPECT_EQ(StateColorStyle::styleSheet(StateColors{}), QString());
}

TEST(StateColors, PaintsTheButtonInItsStateColour) {
    QPushButton button;
    button.resize(120, 64);
    // The button has no text, so the pixel at its centre is pure background.
    StateColorStyle::apply(&button, {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200),
                                     QColor(100, 100, 100), QColor()});
    EXPECT_EQ(colourAtCentre(button), QColor(200, 0, 0));
    button.setEnabled(false);
    EXPECT_EQ(colourAtCentre(button), QColor(100, 100, 100));
}

TEST(StateColors, ThePanelsColoursDoNotReachItsChildren) {
    QPushButton panel;
    panel.resize(300, 200);
    auto* child = new QPushButton(QStringLiteral("Kind"), &panel);
    // The child is centred: 100 + 50 = 150 and 68 + 32 = 100 is the middle of the 300 by 200
    // panel, so both centre pixels below are the same spot.
    child->setGeometry(100, 68, 100, 64);
    StateColorStyle::apply(&panel, {QColor(200, 0, 0), QColor(), QColor(), QColor(), QColor()});
    EXPECT_EQ(colourAtCentre(panel), colourAtCentre(*child));  // the child is on top
    EXPECT_NE(colourAtCentre(*child), QColor(200, 0, 0));
    const QImage image = panel.grab().toImage();
    // This point lies outside the child, where the panel's own colour has to show.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 0, 0));
}

TEST(StateColors, TintsScaleTheChannelsAndKeepAlpha) {
    // Each channel is multiplied by the factor and capped at 255: with 2.0, 200 would become 400
    // and ends at 255, while 100 and 50 become 200 and 100.
    EXPECT_EQ(StateColorStyle::tinted(QColor(200, 100, 50, 128), 0.5), QColor(100, 50, 25, 128));
    EXPECT_EQ(StateColorStyle::tinted(QColor(200, 100, 50), 2.0), QColor(255, 200, 100));
}
