/*
 * Checks on several screens what people using touch or a screen reader rely on: that interactive
 * elements have names and are at least 48 pixels wide and high. kScreens lists a builder per
 * screen; Build runs one on an empty widget and lays out the result, and the accessibilitywalk
 * helpers collect the elements to check. Failures are gathered per screen, so one message lists
 * them together. A separate test follows the descriptions of the page dots as the current page
 * moves.
 */
#include "platform/ui/signature/signaturepad.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/navigationbar.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/overlay/opendatenschutz.h"
#include "support/accessibilitywalk.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kMinTouchTarget = 48;

struct ScreenCase {
    const char* name;
    // Builds the component's widgets on `screen`.
    std::function<void(QWidget& screen)> build;
};

// Shows widgets at any depth that a builder may have left hidden, since a layout gives hidden
// widgets no room and their size would mean nothing. Children that are windows of their own are
// left alone.
void ShowAll(QWidget* top) {
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->show();
        }
    }
}

const ScreenCase kScreens[] = {
    {"options", [](QWidget& screen) { OpenOptions::buildPanel(&screen); }},
    {"option password", [](QWidget& screen) { OptionPassword::buildWindows(&screen); }},
    {"privacy", [](QWidget& screen) { OpenDatenschutz::buildPanel(&screen); }},
    {"overlay", [](QWidget& screen) { FortschrittAnzeige::buildPanel(&screen); }},
    {"navigation",
     [](QWidget& screen) {
         const NavigationBar bar = NavigationBar::build(&screen);
         auto* dots = new SeitenanzeigeControl(bar.dots, nullptr, bar.bar);
         dots->InitKugeln(3);
     }},
    {"closing text", [](QWidget& screen) { AbschlussTextPanel::build(&screen); }},
    {"signature pad", [](QWidget& screen) { new SignaturePad(&screen); }},
};

class ScreenAccessibilityTest : public ::testing::Test {
protected:
    // Makes a fresh screen of 1280 x 800 and runs the case's builder on it. The caller owns the
    // screen and, through it, the widgets built as its children.
    std::unique_ptr<QWidget> Build(const ScreenCase& c) {
        auto screen = std::make_unique<QWidget>();
        screen->setObjectName(QString::fromLatin1(c.name));
        screen->resize(1280, 800);
        new QVBoxLayout(screen.get());
        c.build(*screen);
        // Comes after the builder, since it can only pick up children that already exist. Just the
        // direct ones go into this layout; deeper ones stay with their own parents.
        for (QWidget* child : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            screen->layout()->addWidget(child);
        }
        return screen;
    }
};

TEST_F(ScreenAccessibilityTest, EveryControlOfEachScreenHasAName) {
    for (const ScreenCase& c : kScreens) {
        const auto screen = Build(c);
        // Without this, a screen on which the walk finds nothing would pass the name check below.
        EXPECT_FALSE(accessibilitywalk::InteractiveElements(screen.get()).isEmpty()) << c.name;
        const auto unnamed = accessibilitywalk::Unnamed(screen.get());
        EXPECT_TRUE(unnamed.isEmpty()) << c.name << ":\n"
                                       << accessibilitywalk::Describe(unnamed).toStdString();
    }
}

TEST_F(ScreenAccessibilityTest, EveryControlOfEachScreenIsALargeEnoughTouchTarget) {
    // Text size changes the room that widgets ask for, so the check is repeated at three font
    // sizes, with a fresh screen each time.
    for (const int pixelSize : {23, 30, 40}) {
        for (const ScreenCase& c : kScreens) {
            const auto screen = Build(c);
            QFont font = screen->font();
            font.setPixelSize(pixelSize);
            // Passes down to the children that have not set a font size of their own.
            screen->setFont(font);
            ShowAll(screen.get());
            screen->show();
            QApplication::processEvents();
            QList<accessibilitywalk::Element> small;
            // Taken by value, because the measured size is added to the name for the message: an
            // element 40 wide and 48 high fails on its width and is listed with "40x48" after its
            // name.
            for (auto element : accessibilitywalk::InteractiveElements(screen.get())) {
                const QSize size = element.widget->size();
                if (size.height() < kMinTouchTarget || size.width() < kMinTouchTarget) {
                    element.name += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
                    small.append(element);
                }
            }
            EXPECT_TRUE(small.isEmpty()) << c.name << " at " << pixelSize << ":\n"
                                         << accessibilitywalk::Describe(small).toStdString();
        }
    }
}

TEST(PageDotAccessibility, EachDotSaysItsPageAndTheCurrentOneSaysSo) {
    QWidget row;
    new QHBoxLayout(&row);
    SeitenanzeigeControl control(&row);
    control.InitKugeln(3);
    const QList<KugelAnzeige*> dots = control.kugeln();
    ASSERT_EQ(dots.size(), 3);
    // Gives the pages, counted from 1, whose dot has a description. It is a list and not a single
    // number, so that two marked dots, or none, would also fail the comparison.
    const auto current = [&] {
        QList<int> pages;
        for (int i = 0; i < dots.size(); ++i) {
            if (!dots[i]->widget()->accessibleDescription().isEmpty()) {
                pages.append(i + 1);
            }
        }
        return pages;
    };
    EXPECT_EQ(dots[0]->widget()->accessibleName(), "Seite 1 von 3");
    EXPECT_EQ(dots[2]->widget()->accessibleName(), "Seite 3 von 3");
    EXPECT_EQ(current(), QList<int>{1});
    // Pages count from 1 here: 2 marks dots[1], and the mark must leave page 1.
    control.ControlKugeln(2);
    EXPECT_EQ(current(), QList<int>{2});
    EXPECT_EQ(dots[1]->widget()->accessibleDescription(), "aktuelle Seite");
    // A fresh row for a shorter form counts anew.
    control.ResetKugelList();
    control.InitKugeln(2);
    ASSERT_EQ(control.kugeln().size(), 2);
    // Asked from the control again, because `dots` still holds the list taken before the reset.
    EXPECT_EQ(control.kugeln()[1]->widget()->accessibleName(), "Seite 2 von 2");
}

}  // namespace
