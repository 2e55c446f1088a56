/*
 * Checks a zoom that scales the fonts, minimum sizes, icon sizes, margins and spacing of a widget
 * tree. The fixture builds a small row with known design sizes; each test calls apply several
 * times and compares the results in pixels. Factors count from the design sizes and do not
 * multiply up, so apply(1) brings those sizes back.
 */
#include "platform/ui/touch/widgetzoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QFont pixelFont(int size) {
    QFont font;
    font.setPixelSize(size);
    return font;
}

class WidgetZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.setFont(pixelFont(10));
        layout->setContentsMargins(4, 6, 4, 6);
        layout->setSpacing(5);
        own->setFont(pixelFont(20));
        button->setMinimumSize(48, 48);
        button->setIconSize(QSize(24, 24));
        layout->addWidget(inherits);
        layout->addWidget(own);
        layout->addWidget(button);
    }

    QWidget root;
    QHBoxLayout* layout = new QHBoxLayout(&root);
    QLabel* inherits = new QLabel(QStringLiteral("folgt"));
    QLabel* own = new QLabel(QStringLiteral("eigene Größe"));
    QPushButton* button = new QPushButton(QStringLiteral("Ja"));
    // Made before SetUp puts the labels and the button under root, so the zoom has to find them
    // when apply runs.
    WidgetZoom zoom{&root};
};

}  // namespace

TEST_F(WidgetZoomTest, FontsSizesMarginsAndIconsGrowWithTheZoomAndReturnAtOne) {
    zoom.apply(2.5);
    EXPECT_EQ(inherits->font().pixelSize(), 25);
    EXPECT_EQ(own->font().pixelSize(), 50);
    EXPECT_EQ(button->font().pixelSize(), 25);
    EXPECT_EQ(button->minimumSize(), QSize(120, 120));
    // No maximum was set, so Qt's value for "no limit" must stay as it is and not be multiplied.
    EXPECT_EQ(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(button->iconSize(), QSize(60, 60));
    EXPECT_EQ(layout->contentsMargins(), QMargins(10, 15, 10, 15));
    // 5 * 2.5 = 12.5, rounded up to 13.
    EXPECT_EQ(layout->spacing(), 13);

    zoom.apply(1);
    EXPECT_EQ(inherits->font().pixelSize(), 10);
    EXPECT_EQ(own->font().pixelSize(), 20);
    EXPECT_EQ(button->minimumSize(), QSize(48, 48));
    EXPECT_EQ(button->iconSize(), QSize(24, 24));
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 6, 4, 6));
    EXPECT_EQ(layout->spacing(), 5);
}

TEST_F(WidgetZoomTest, ASizeSetFromOutsideWhileZoomedIsTheNewDesignSize) {
    zoom.apply(2);
    own->setFont(pixelFont(30));  // a new font-size setting, unaware of the zoom
    button->setMinimumSize(60, 60);
    // The same factor again must still do work: 30 and 60 differ from the zoomed values 40 and 96
    // left by the first call, so they count as new design sizes and become 60 and 120.
    zoom.apply(2);
    EXPECT_EQ(own->font().pixelSize(), 60);
    EXPECT_EQ(button->minimumSize(), QSize(120, 120));
    zoom.apply(1);
    EXPECT_EQ(own->font().pixelSize(), 30);
    EXPECT_EQ(button->minimumSize(), QSize(60, 60));
}

TEST_F(WidgetZoomTest, AWidgetAddedWhileZoomedIsZoomedOnceFromItsOwnSize) {
    zoom.apply(3);
    auto* lateOwn = new QLabel(QStringLiteral("später"));
    lateOwn->setFont(pixelFont(12));
    auto* lateInheriting = new QLabel(QStringLiteral("später, geerbt"));
    layout->addWidget(lateOwn);
    layout->addWidget(lateInheriting);
    EXPECT_EQ(lateInheriting->font().pixelSize(), 30);  // from the zoomed root already
    zoom.apply(3);
    EXPECT_EQ(lateOwn->font().pixelSize(), 36);
    // Its 30 comes from root, 10 * 3; scaling it as a size of its own would give 90.
    EXPECT_EQ(lateInheriting->font().pixelSize(), 30);
    zoom.apply(1);
    EXPECT_EQ(lateOwn->font().pixelSize(), 12);
    EXPECT_EQ(lateInheriting->font().pixelSize(), 10);
}
