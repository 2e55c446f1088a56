#include "app/keyboardpanelwindow.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Stands in for the on-screen keyboard module's panel, found by its class name.
class InputView : public QWindow {
    Q_OBJECT
};

struct ShownWindow {
    const char* what;
    bool panel;
    Qt::WindowType typeAfterShow;
};

class KeyboardPanelWindowTypes : public ::testing::TestWithParam<ShownWindow> {};

// Once shown, the keyboard's panel is a tool window that a kiosk compositor leaves without the
// keyboard focus; every other window keeps its type.
TEST_P(KeyboardPanelWindowTypes, OnlyThePanelBecomesAToolWindow) {
    QObject owner;
    KeyboardPanelWindow watcher(&owner);
    std::unique_ptr<QWindow> window =
        GetParam().panel ? std::make_unique<InputView>() : std::make_unique<QWindow>();
    window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->type(), GetParam().typeAfterShow) << GetParam().what;
    EXPECT_TRUE(window->flags() & Qt::WindowDoesNotAcceptFocus) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardPanelWindowTypes,
                         ::testing::Values(ShownWindow{"keyboard panel", true, Qt::Tool},
                                           ShownWindow{"the app's own window", false, Qt::Window}));

}  // namespace

#include "test_app_keyboardpanelwindow.moc"
