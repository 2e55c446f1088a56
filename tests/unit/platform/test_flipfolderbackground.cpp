/*
 * Checks that one label changes between an upright and a sideways picture as the orientation
 * changes. Two sources drive the change: the shape of the window and the sensor readings put into
 * OrientationWatch. The fixture hands over both pictures ready made, while the last test supplies
 * a callback and records which picture is asked for. Red marks portrait and blue landscape, so one
 * pixel tells which picture is shown.
 */
#include "platform/ui/layout/flipfolderbackground.h"
#include "platform/ui/layout/orientationwatch.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPixmap filled(const QColor& color) {
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

class FlipFolderBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 1000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QColor shownColour() const { return image->pixmap().toImage().pixelColor(2, 2); }

    QWidget window;
    QLabel* image = new QLabel(&window);
    OrientationWatch orientation{&window};
    // Declared last because it is given pointers to image and orientation; it is built before
    // SetUp() makes the window upright.
    FlipFolderBackground flip{{{filled(Qt::red), filled(Qt::blue)}, image, &orientation}};
};

}  // namespace

TEST_F(FlipFolderBackgroundTest, TurningTheWindowShowsThePictureOfItsOrientation) {
    EXPECT_EQ(flip.Shown(), FlipFolderBackground::Portrait);
    EXPECT_EQ(shownColour(), QColor(Qt::red));
    window.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(flip.Shown(), FlipFolderBackground::Landscape);
    EXPECT_EQ(shownColour(), QColor(Qt::blue));
}

TEST_F(FlipFolderBackgroundTest, EachDeviceOrientationShowsItsPictureAndLyingFlatKeepsTheLast) {
    // The order of the steps matters: a flat reading has to repeat the picture before it, so
    // FaceUp follows a landscape reading and FaceDown a portrait one.
    const struct {
        DeviceOrientation reading;
        int shown;
    } steps[] = {
        {DeviceOrientation::LandscapeLeft, FlipFolderBackground::Landscape},
        {DeviceOrientation::FaceUp, FlipFolderBackground::Landscape},
        {DeviceOrientation::PortraitUpsideDown, FlipFolderBackground::Portrait},
        {DeviceOrientation::FaceDown, FlipFolderBackground::Portrait},
        {DeviceOrientation::LandscapeRight, FlipFolderBackground::Landscape},
        {DeviceOrientation::Portrait, FlipFolderBackground::Portrait},
    };
    for (const auto& step : steps) {
        orientation.setSensorReading(step.reading);
        EXPECT_EQ(flip.Shown(), step.shown) << int(step.reading);
    }
    EXPECT_EQ(shownColour(), QColor(Qt::red));
}

TEST(FlipFolderBackgroundLoading, ReadsOnlyThePictureShownAndEachWhenItIsFirstNeeded) {
    QWidget window;
    window.resize(600, 1000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* image = new QLabel(&window);
    OrientationWatch orientation{&window};
    QList<FlipFolderBackground::Picture> read;
    FlipFolderBackground::Parts parts;
    parts.folderImage = image;
    parts.orientation = &orientation;
    // The callback writes to read by reference, so read is declared before flip and outlives it.
    parts.loadPicture = [&read](FlipFolderBackground::Picture picture) {
        read << picture;
        return filled(picture == FlipFolderBackground::Portrait ? Qt::red : Qt::blue);
    };
    FlipFolderBackground flip(parts);
    EXPECT_EQ(read, QList{FlipFolderBackground::Portrait});
    orientation.setSensorReading(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(read, (QList{FlipFolderBackground::Portrait, FlipFolderBackground::Landscape}));
    EXPECT_EQ(image->pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));
    orientation.setSensorReading(DeviceOrientation::FaceUp);
    // Lying flat keeps landscape, so no third load may happen.
    EXPECT_EQ(read.size(), 2);
}
