/*
 * Checks how a label picks its font size: the largest point size between a lower and an upper
 * bound at which its text fits the rect. The widget tests change the text or the rect and read
 * font() straight afterwards, so the size has to be chosen within those calls. Two tests ask the
 * static fittingPointSize() directly, to compare wrapped with single-line text and rich with
 * plain.
 */
#include "platform/ui/layout/bestfitlabel.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

QFont baseFont(int pointSize) {
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

bool textFitsLabel(const BestFitLabel& label) {
    // Without the wrap flag the text is measured as one line and may come out wider than the rect
    // passed in, which is what the comparison below relies on.
    const QRect bounds = QFontMetrics(label.font())
                             .boundingRect(QRect(QPoint(0, 0), label.contentsRect().size()),
                                           label.wordWrap() ? Qt::TextWordWrap : 0, label.text());
    return bounds.width() <= label.contentsRect().width() &&
           bounds.height() <= label.contentsRect().height();
}

}  // namespace

TEST(BestFitLabel, ShrinksALongTextUntilItFitsItsRect) {
    BestFitLabel label;
    label.setFont(baseFont(40));
    label.setMaxPointSize(40);
    label.resize(200, 60);
    label.setText(QStringLiteral("Bitte füllen Sie den Fragebogen aus"));
    EXPECT_LT(label.font().pointSize(), 40);
    EXPECT_GE(label.font().pointSize(), label.minPointSize());
    EXPECT_TRUE(textFitsLabel(label));

    // One point more would no longer fit: the label picked the largest size.
    QFont larger = label.font();
    larger.setPointSize(label.font().pointSize() + 1);
    // The width is what limits the size here, so the line at one point more must exceed the
    // label's 200 pixels.
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(label.text()), 200);
}

TEST(BestFitLabel, NeverGrowsBeyondItsLargestSize) {
    BestFitLabel label;
    label.setMaxPointSize(14);
    label.resize(800, 400);
    label.setText(QStringLiteral("OK"));
    EXPECT_EQ(label.font().pointSize(), 14);
}

TEST(BestFitLabel, GrowsBackWhenTheTextGetsShorterOrTheRectLarger) {
    BestFitLabel label;
    label.setMaxPointSize(30);
    label.resize(300, 50);
    // Qt holds back the resize event of a hidden widget, so the label is shown for the later
    // resizes to take effect at once.
    label.show();
    label.setText(QStringLiteral("Ein langer Text für ein Feld"));
    const int shrunk = label.font().pointSize();
    EXPECT_LT(shrunk, 30);
    EXPECT_GT(shrunk, label.minPointSize());
    label.resize(1500, 200);
    EXPECT_EQ(label.font().pointSize(), 30);
    label.resize(300, 50);
    EXPECT_EQ(label.font().pointSize(), shrunk);
    label.setText(QStringLiteral("Ja"));
    EXPECT_EQ(label.font().pointSize(), 30);
}

TEST(BestFitLabel, StopsAtTheSmallestSizeWhenNothingFits) {
    BestFitLabel label;
    label.setMaxPointSize(30);
    label.setMinPointSize(8);
    label.resize(20, 10);
    label.setText(QStringLiteral("Dieser Text passt in keiner Größe"));
    EXPECT_EQ(label.font().pointSize(), 8);
}

TEST(BestFitLabel, WrapsWordsBeforeShrinkingWhenWordWrapIsOn) {
    const QString text = QStringLiteral("Eins zwei drei vier fünf sechs");
    const QSize area(160, 200);
    // On one line the width of 160 sets the limit; wrapped, the text can use the height of 200 as
    // well and stay larger.
    const int wrapped =
        BestFitLabel::fittingPointSize(baseFont(12), text, area, true, false, 6, 40);
    const int single =
        BestFitLabel::fittingPointSize(baseFont(12), text, area, false, false, 6, 40);
    EXPECT_GT(wrapped, single);
}

TEST(BestFitLabel, MeasuresRichTextWithoutItsTags) {
    const QSize area(120, 40);
    const int plainSize = BestFitLabel::fittingPointSize(baseFont(12), QStringLiteral("<b>x</b>"),
                                                         area, false, false, 6, 60);
    // As rich text only the x is measured, as plain text all eight characters are.
    const int richSize = BestFitLabel::fittingPointSize(baseFont(12), QStringLiteral("<b>x</b>"),
                                                        area, false, true, 6, 60);
    EXPECT_GT(richSize, plainSize);
}
