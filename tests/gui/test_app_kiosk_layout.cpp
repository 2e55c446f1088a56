#include "app/mainwindow.h"

#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "screens/fortschrittanzeige.h"
#include "screens/loginscreen.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class KioskLayout : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        MainWindow::Config config;
        config.dataDir = path();
        config.realClock = false;
        window = std::make_unique<MainWindow>(config);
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

QList<QWidget*> shownChildren(QWidget* parent) {
    QList<QWidget*> shown;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow() && !child->geometry().isEmpty())
            shown << child;
    return shown;
}

// Every shown widget lies inside its parent and beside, never over, its shown siblings.
void expectNoOverlap(QWidget* parent) {
    const QList<QWidget*> children = shownChildren(parent);
    for (int i = 0; i < children.size(); ++i) {
        QWidget* a = children[i];
        EXPECT_TRUE(parent->rect().contains(a->geometry()))
            << a->objectName().toStdString() << " leaves " << parent->objectName().toStdString();
        for (int j = i + 1; j < children.size(); ++j) {
            QWidget* b = children[j];
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
        expectNoOverlap(a);
    }
}

// At every size the window takes the whole screen; where the staff screens need more height
// than there is, they scroll rather than lay their controls over each other.
TEST_F(KioskLayout, TheLoginScreenHoldsFromTheSmallestToTheLargestTabletInBothOrientations) {
    for (const QSize size :
         {QSize(1024, 600), QSize(600, 1024), QSize(2560, 1600), QSize(1600, 2560)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(window->size(), size);
        LoginScreen& login = window->loginScreen();
        ASSERT_TRUE(login.isVisible());
        expectNoOverlap(&login);
        EXPECT_TRUE(login.loginButton()->isVisible());
        EXPECT_GE(login.loginButton()->height(), 48);
        EXPECT_TRUE(login.statusText()->isVisible());
    }
}

}  // namespace
