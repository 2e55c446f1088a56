/*
 * Checks ControlMe on a real button that carries two image labels: switched off it tints the
 * pixmaps and disables the button, switched on it restores both. The fixture shows the window
 * first, then each test builds its control through make(), which hands over the shared frame loop
 * and the disabled colour. One test steps that loop to see an outside change undone, and the last
 * covers the single instance.
 */
#include "platform/appregistry.h"
#include "platform/frameloop.h"
#include "platform/ui/elements/controlme.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QColor kDisabled(200, 200, 200, 128);

class ControlMeTest : public ::testing::Test {
protected:
    void SetUp() override {
        button->setGeometry(10, 10, 120, 60);
        QPixmap pixmap(10, 10);
        pixmap.fill(QColor(100, 50, 250));
        for (QLabel* image : {first, second}) {
            image->setPixmap(pixmap);
        }
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ControlMe* make(QPushButton* on, bool onOff) {
        return new ControlMe({on, onOff, &loop, kDisabled});
    }

    // SetUp() fills the whole 10×10 pixmap with one colour, so a single pixel from its middle
    // stands for the image.
    static QColor colour(QLabel* image) { return image->pixmap().toImage().pixelColor(5, 5); }
    // A half-transparent pixel may be stored premultiplied: a step off in a channel is the same.
    static bool near(const QColor& a, const QColor& b) {
        // Alpha has to match exactly; only the colour channels get the tolerance of one.
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
               std::abs(a.blue() - b.blue()) <= 1 && a.alpha() == b.alpha();
    }

    // Members are destroyed in reverse order, so the window with its button and labels goes while
    // the loop and the registry still exist.
    AppRegistry registry;
    FrameLoop loop;
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Weiter"), &window);
    QLabel* first = new QLabel(button);
    QLabel* second = new QLabel(button);
};

}  // namespace

TEST_F(ControlMeTest, OffShowsTheImagesInTheDisabledColourAndRefusesClicksOnRestoresBoth) {
    ControlMe* control = make(button, false);
    QSignalSpy clicks(button, &QPushButton::clicked);
    EXPECT_FALSE(button->isEnabled());
    // 100, 50, 250 multiplied by 200/255 each, alpha by 128/255.
    for (QLabel* image : {first, second}) {
        EXPECT_TRUE(near(colour(image), QColor(78, 39, 196, 128)))
            << colour(image).name(QColor::HexArgb).toStdString();
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    control->SetOnOff(true);
    EXPECT_TRUE(button->isEnabled());
    for (QLabel* image : {first, second}) {
        EXPECT_EQ(colour(image), QColor(100, 50, 250));
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ControlMeTest, ButtonSwitchedByAnotherHandIsPutBackOnTheNextFrame) {
    make(button, true);
    button->setEnabled(false);
    loop.runFrames(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(colour(first), QColor(100, 50, 250));
}

TEST_F(ControlMeTest, IsTheInstanceAndASecondOneRemovesItsButton) {
    ControlMe* control = make(button, true);
    EXPECT_EQ(ControlMe::Instance(), control);
    QPointer<QPushButton> other = new QPushButton(&window);
    make(other, true);
    // deleteLater() takes effect only when its event is delivered, and no event loop runs here, so
    // the deferred deletes are delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(ControlMe::Instance(), control);
}
