/*
 * Checks that a button grows to fit a word-wrapped caption and returns to its minimum height of 72
 * once the caption fits again. CaptionedButton builds the widgets, a GrowWithCaption is attached
 * to button and caption, and showAt then resizes the window and runs the event loop, so heights
 * are read after the layout has reacted.
 */
#include "platform/ui/layout/growwithcaption.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The window owns button and caption through the Qt parent chain, so screen has to be declared
// first.
struct CaptionedButton {
    QWidget screen;
    QPushButton* button = new QPushButton(&screen);
    QLabel* caption = new QLabel(button);

    explicit CaptionedButton(const QString& text) {
        auto* layout = new QVBoxLayout(button);
        layout->setContentsMargins(24, 8, 24, 8);
        layout->addWidget(caption);
        caption->setWordWrap(true);
        caption->setText(text);
        button->setMinimumHeight(72);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* column = new QVBoxLayout(&screen);
        column->addWidget(button);
        column->addStretch();
    }

    void showAt(int width) {
        screen.resize(width, 600);
        screen.show();
        QApplication::processEvents();
    }
};

const QString kLongTitle = QStringLiteral(
    "Kieferorthopädischer Anamnesebogen für Kinder und "
    "Jugendliche mit Einverständnis der Eltern");

TEST(GrowWithCaption, ALongTitleOnANarrowScreenMakesTheButtonTallEnoughForEveryLine) {
    CaptionedButton narrow(kLongTitle);
    new GrowWithCaption(narrow.button, narrow.caption);
    narrow.showAt(200);
    const int needed = narrow.caption->heightForWidth(narrow.caption->width());
    // The margins of 8 above and below take 16 of the 72 and leave 56 for text; a caption needing
    // no more would fit without growth.
    EXPECT_GT(needed, 72 - 16) << "the title must need more than one line here";
    EXPECT_GE(narrow.button->height(), needed + 16);
    EXPECT_GE(narrow.caption->height(), needed);
}

TEST(GrowWithCaption, AShortTitleKeepsTheDesignedHeightAndTurningWideShrinksBackToIt) {
    CaptionedButton button(QStringLiteral("Anamnese"));
    new GrowWithCaption(button.button, button.caption);
    button.showAt(800);
    EXPECT_EQ(button.button->height(), 72);

    CaptionedButton turning(kLongTitle);
    new GrowWithCaption(turning.button, turning.caption);
    turning.showAt(200);
    // Growth has to be seen at width 200 first, or the return to 72 would also pass for a button
    // that stayed at 72 throughout.
    ASSERT_GT(turning.button->height(), 72);
    turning.showAt(2000);
    EXPECT_EQ(turning.button->height(), 72);
}

}  // namespace
