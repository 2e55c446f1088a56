#include "app/mainwindow.h"

#include "platform/frameloop.h"
#include "platform/ui/handlerbutton.h"
#include "platform/ui/templateregistry.h"
#include "screens/fortschrittanzeige.h"
#include "support/tempdir.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainWindowTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QPoint centreOf(QWidget* widget) {
        return widget->mapTo(window.get(), widget->rect().center());
    }

    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(MainWindowTest, ShowsTheStartTextInTheOverlayOverTheWholeScreen) {
    FortschrittAnzeige& overlay = window->overlay();
    EXPECT_EQ(FortschrittAnzeige::Instance(), &overlay);
    ASSERT_TRUE(overlay.IsOpen());
    EXPECT_EQ(overlay.messageText()->text(), MainWindow::startText());
    EXPECT_TRUE(overlay.messageText()->isVisible());
    EXPECT_EQ(overlay.panel()->geometry(), window->centralWidget()->rect());

    // A tap anywhere on the screen lands on the overlay, not on the screen below it.
    QWidget* hit = window->childAt(centreOf(window->screenArea()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(overlay.panel() == hit || overlay.panel()->isAncestorOf(hit));

    HandlerButton* ok = overlay.GetButton();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_GE(ok->height(), 64);
    EXPECT_GE(ok->width(), 64);
    EXPECT_EQ(window->childAt(centreOf(ok)), ok);
}

TEST_F(MainWindowTest, TheOverlayDimsTheScreenAndItsBoxIsCentred) {
    const QImage image = window->grab().toImage();
    const QColor corner = image.pixelColor(image.width() - 5, image.height() - 5);
    EXPECT_LT(corner.lightness(), QColor(0xee, 0xf2, 0xf5).lightness());

    const QWidget* box = window->overlay().messageText()->parentWidget();
    const QPoint boxCentre = box->mapTo(window.get(), box->rect().center());
    const QPoint screenCentre = window->centralWidget()->geometry().center();
    EXPECT_NEAR(boxCentre.x(), screenCentre.x(), 2);
    EXPECT_NEAR(boxCentre.y(), screenCentre.y(), 2);
    EXPECT_EQ(image.pixelColor(window->mapFromGlobal(box->mapToGlobal(QPoint(20, 20)))),
              QColor(Qt::white));
}

TEST_F(MainWindowTest, ATapOnOkClosesTheOverlayAndTheScreenIsFree) {
    FortschrittAnzeige& overlay = window->overlay();
    QTest::mouseClick(overlay.GetButton(), Qt::LeftButton);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(overlay.panel()->isVisible());
    QWidget* hit = window->childAt(centreOf(window->screenArea()));
    EXPECT_TRUE(hit == window->screenArea() || window->screenArea()->isAncestorOf(hit));
}

TEST_F(MainWindowTest, TheOverlayFollowsTheWindowSize) {
    window->resize(800, 1280);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->overlay().panel()->geometry(), window->centralWidget()->rect());
    window->overlay().SetText(QStringLiteral("Bitte warten..."), false);
    EXPECT_FALSE(window->overlay().GetButton()->isVisible());
}

TEST_F(MainWindowTest, RegistersThePackagedTemplatesAtStartUp) {
    const TemplateRegistry& templates = window->templateRegistry();
    EXPECT_TRUE(templates.contains(QStringLiteral("Classic Page")));
    std::unique_ptr<QWidget> page(templates.create(QStringLiteral("Classic Page")));
    EXPECT_NE(page, nullptr);
}
