#include "platform/ui/layout/stackingbar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A full-screen window holding one bar: a button, a middle part of `middleWidth` with its own
// layout and, inside that part, the right-hand button (as the form's page row holds
// "Senden").
struct BarWindow {
    QWidget window;
    QWidget* bar = new QWidget(&window);
    QPushButton* left = new QPushButton(QStringLiteral("Zur Auswahl"), bar);
    QWidget* middle = new QWidget(bar);
    QPushButton* right = new QPushButton(QStringLiteral("Senden"));

    explicit BarWindow(int middleWidth) {
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(bar);
        outer->addStretch();
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->addWidget(left);
        barLayout->addWidget(middle);
        auto* row = new QHBoxLayout(middle);
        row->setContentsMargins(0, 0, 0, 0);
        auto* dots = new QLabel(QStringLiteral("Seite"), middle);
        dots->setFixedWidth(middleWidth);
        row->addWidget(dots);
        row->addWidget(right);
    }
};

bool inside(const QWidget* part, const QWidget* bar) {
    return bar->rect().contains(QRect(part->mapTo(bar, QPoint(0, 0)), part->size()));
}

}  // namespace

TEST(StackingBar, AFullScreenBarStacksItsMiddleBelowWhenThePartsAreWiderThanTheScreen) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    const struct {
        int middleWidth;
        bool stacked;
    } cases[] = {{screen / 4, false}, {screen / 2, false}, {screen, true}, {screen * 3 / 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.middleWidth);
        BarWindow w(c.middleWidth);
        StackingBar stacking(w.bar, w.left, w.middle, w.right);
        w.window.showFullScreen();
        QApplication::processEvents();
        EXPECT_EQ(stacking.stacked(), c.stacked);
        for (const QWidget* part :
             {static_cast<QWidget*>(w.left), w.middle, static_cast<QWidget*>(w.right)}) {
            EXPECT_TRUE(part->isVisible());
            EXPECT_TRUE(inside(part, w.bar)) << part->metaObject()->className();
        }
        if (c.stacked) {
            // The way back and the right-hand part share the top row; the middle lies below.
            EXPECT_EQ(w.left->y(), w.right->y());
            EXPECT_GE(w.middle->y(), w.left->y() + w.left->height());
            EXPECT_GT(w.right->x(), w.left->x() + w.left->width());
            EXPECT_EQ(w.right->parentWidget(), w.bar);
        } else {
            EXPECT_LT(w.middle->y(), w.left->y() + w.left->height());
            EXPECT_GT(w.right->x(), w.middle->x());
            EXPECT_LE(w.window.width(), screen);
        }
    }
}

TEST(StackingBar, StacksWhenTheMiddleGrowsAndGoesBackWhenItShrinks) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    BarWindow w(100);
    StackingBar stacking(w.bar, w.left, w.middle, w.right);
    w.window.showFullScreen();
    QApplication::processEvents();
    ASSERT_FALSE(stacking.stacked());
    // A form of many pages: the page row grows by a dot per page.
    auto* dots = w.middle->findChild<QLabel*>();
    dots->setFixedWidth(screen);
    QApplication::processEvents();
    EXPECT_TRUE(stacking.stacked());
    EXPECT_TRUE(inside(w.right, w.bar));
    dots->setFixedWidth(100);
    QApplication::processEvents();
    EXPECT_FALSE(stacking.stacked());
}

TEST(StackingBar, StacksWhenTheTitleBetweenGetsLongerThanTheScreenAllows) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    QWidget window;
    auto* bar = new QWidget(&window);
    auto* back = new QPushButton(QStringLiteral("Abmelden"), bar);
    auto* title = new QLabel(QStringLiteral("Anmelden"), bar);
    auto* login = new QLabel(QString(), bar);
    auto* outer = new QVBoxLayout(&window);
    outer->addWidget(bar);
    outer->addStretch();
    auto* row = new QHBoxLayout(bar);
    row->addWidget(back);
    row->addWidget(title);
    row->addWidget(login);
    StackingBar stacking(bar, back, title, login);
    window.showFullScreen();
    QApplication::processEvents();
    ASSERT_FALSE(stacking.stacked());
    // The next screen's title, as wide as the screen: it goes below the way back.
    title->setMinimumWidth(screen - back->sizeHint().width());
    title->setText(QStringLiteral("Patientennummer eingeben"));
    login->setText(QStringLiteral("Angemeldet als empfang"));
    QApplication::processEvents();
    // The new arrangement is laid out on the next pass of the event loop.
    QApplication::processEvents();
    EXPECT_TRUE(stacking.stacked());
    EXPECT_GE(title->y(), back->y() + back->height());
    EXPECT_LE(window.width(), screen);
}
