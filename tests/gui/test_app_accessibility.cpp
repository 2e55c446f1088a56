#include "app/mainwindow.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "support/accessibilitywalk.h"
#include "support/tempdir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class AppAccessibilityTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        language.reset();
    }

    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
};

// The walk includes hidden panels, so every screen of the flow is checked at once.
TEST_F(AppAccessibilityTest, EveryControlOfTheMainWindowHasAName) {
    const auto unnamed = accessibilitywalk::Unnamed(window.get());
    EXPECT_TRUE(unnamed.isEmpty()) << accessibilitywalk::Describe(unnamed).toStdString();
}

}  // namespace
