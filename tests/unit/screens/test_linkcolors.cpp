#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"

#include "platform/ui/look/colorscale.h"

#include <QImage>

#include <gtest/gtest.h>

// The light keeps the state's colour; its ring stands 3:1 apart from what it sits on: the
// white login card, the design's top bar, or a top bar in a practice colour.
TEST(LinkColors, TheRingOfEveryStateShowsOnEverySurface) {
    const QColor surfaces[] = {QColor(0xff, 0xff, 0xff), QColor(0x2f, 0x5d, 0x7c),
                               QColor(0xf5, 0xd5, 0x47), QColor(0x00, 0x00, 0x00),
                               QColor(0x80, 0x80, 0x80), QColor(0xe3, 0x06, 0x13)};
    for (const QColor& surface : surfaces) {
        for (const IndicatorState state : {IndicatorState::Red, IndicatorState::Yellow,
                                           IndicatorState::Green, IndicatorState::White}) {
            SCOPED_TRACE(surface.name().toStdString() + " " + std::to_string(int(state)));
            const QColor fill = LinkColors::of(state);
            const QColor ring = LinkColors::outline(fill, surface);
            EXPECT_GE(ColorScale::contrast(ring, surface), 3.0) << ring.name().toStdString();
            if (ColorScale::contrast(fill, surface) >= 3.0)
                EXPECT_EQ(ring.rgb(), fill.rgb());
        }
    }
}

// As painted: the ring's pixel at the left edge of the light, the fill in its middle.
TEST(LinkColors, TheIndicatorPaintsItsRingAndItsFill) {
    IndicatorWidget light;
    light.resize(24, 24);
    light.setSurface(QColor(0xff, 0xff, 0xff));
    light.setColor(LinkColors::yellow());
    QImage image(light.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    light.render(&image);
    EXPECT_EQ(image.pixelColor(12, 12).rgb(), LinkColors::yellow().rgb());
    QColor darkest = Qt::white;
    for (int x = 0; x < 8; ++x)
        if (image.pixelColor(x, 12).lightness() < darkest.lightness())
            darkest = image.pixelColor(x, 12);
    EXPECT_GE(ColorScale::contrast(darkest, Qt::white), 2.5) << darkest.name().toStdString();
}
