/*
 * Checks colour arithmetic on pictures and single colours: tinting multiplies component by
 * component, and dividing a colour stops at full strength.
 */
#include "platform/ui/look/colorscale.h"
#include "platform/ui/look/pixmaptint.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(PixmapTint, EveryPixelIsMultipliedByTheColourAlphaIncluded) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(200, 100, 0, 128));
    const QImage result = PixmapTint::tinted(image, QColor(51, 102, 255, 128));
    EXPECT_EQ(result.pixel(0, 0), qRgba(51, 102, 255, 128));
    // 200 * 51 / 255 = 40, 100 * 102 / 255 = 40, and for alpha 128 * 128 / 255 = 64.
    EXPECT_EQ(result.pixel(1, 0), qRgba(40, 40, 0, 64));
}

TEST(PixmapTint, ALabelTintedTwiceStartsFromItsOriginalPicture) {
    QImage white(4, 4, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(white));
    PixmapTint::tint(&label, QColor(128, 128, 128));
    PixmapTint::tint(&label, QColor(255, 0, 0));
    // Tinting the grey result of the first call would leave red at 128, so 255 shows that the
    // white picture was used.
    EXPECT_EQ(label.pixmap().toImage().pixel(1, 1), qRgba(255, 0, 0, 255));
}

TEST(ColorScale, DivisionTouchesAllFourComponentsAndCapsAtOne) {
    const QColor p = QColor::fromRgbF(0.6f, 0.3f, 0.9f, 0.6f);
    const QColor d = ColorScale::divided(p, 0.75);
    EXPECT_NEAR(d.redF(), 0.8, 0.01);
    EXPECT_NEAR(d.greenF(), 0.4, 0.01);
    // 0.9 / 0.75 = 1.2, which is capped at 1.
    EXPECT_FLOAT_EQ(d.blueF(), 1.0f);
    EXPECT_NEAR(d.alphaF(), 0.8, 0.01);
    EXPECT_NEAR(ColorScale::luma(QColor::fromRgbF(1, 0, 0)), 0.299, 1e-6);
}
