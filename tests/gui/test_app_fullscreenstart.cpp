#include "app/fullscreenstart.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Where the app sizes its own window (X11 without a window manager, offscreen), the full-screen
// start takes the whole screen at once, whatever size the window had before.
TEST(FullScreenStart, CoversTheWholeScreenWhereTheAppSizesItsWindow) {
    QWidget window;
    window.resize(320, 200);
    FullScreenStart::Show(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), QGuiApplication::primaryScreen()->geometry());
}

}  // namespace
