#include "app/mainwindow.h"
#include "support/accessibilitywalk.h"

#include "formwindowtest.h"
#include "mainwindowviews.h"

#include "screens/formhost/anamnesescreen.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMinTouchTarget = 48;

class AppAccessibilityTest : public FormWindowTest {};

// The shown elements of `view` that a screen reader cannot announce (no name, or no role it
// knows) or that a finger misses (narrower or lower than a touch target).
QList<accessibilitywalk::Element> Faults(QWidget* view) {
    QList<accessibilitywalk::Element> faults;
    for (accessibilitywalk::Element element : accessibilitywalk::InteractiveElements(view)) {
        if (!element.widget->isVisible())
            continue;
        const QSize size = element.widget->size();
        const bool small = size.width() < kMinTouchTarget || size.height() < kMinTouchTarget;
        const bool roleless =
            element.role == QAccessible::NoRole || element.role == QAccessible::Client;
        if (element.name.isEmpty() || roleless || small) {
            element.name += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
            faults.append(element);
        }
    }
    return faults;
}

// A screen reader reads the tree while the app changes it: it counts the page's children with
// the scroll bar shown, the form is torn down, and it asks for the last one it counted.
TEST_F(AppAccessibilityTest, AChildCountedBeforeTheFormWasTornDownIsNoLongerGiven) {
    openWindow();
    window->resize(1024, 600);
    ASSERT_TRUE(mainwindowviews::ShowForm(*window, 40));
    QScrollArea* pages = window->anamneseScreen().PageScroll();
    ASSERT_TRUE(pages->verticalScrollBar()->isVisible());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pages);
    ASSERT_NE(face, nullptr);
    const int counted = face->childCount();
    ASSERT_GE(counted, 2);

    window->anamneseScreen().ResetForm();
    mainwindowviews::Settle();
    ASSERT_FALSE(pages->verticalScrollBar()->isVisible());
    EXPECT_EQ(face->child(counted - 1), nullptr);
    EXPECT_EQ(face->childCount(), counted - 1);
}

// The walk includes hidden panels, so every screen of the flow is checked at once.
TEST_F(AppAccessibilityTest, EveryControlOfTheMainWindowHasAName) {
    openWindow();
    const auto unnamed = accessibilitywalk::Unnamed(window.get());
    EXPECT_TRUE(unnamed.isEmpty()) << accessibilitywalk::Describe(unnamed).toStdString();
}

// The staff round with its lists of patients and questionnaires, the options and password
// windows, and the form page by page, as they are shown on the smallest tablet.
TEST_F(AppAccessibilityTest, EveryShownControlIsNamedAndATouchTargetAtEveryFontSizeInBothLayouts) {
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        openWindow(druck);
        for (const int schriftgroesse : {23, 30, 40}) {
            SCOPED_TRACE("font size " + std::to_string(schriftgroesse));
            ASSERT_TRUE(mainwindowviews::ShowForm(*window, schriftgroesse));
            std::vector<mainwindowviews::View> views = mainwindowviews::StaffViews();
            for (mainwindowviews::View& view : mainwindowviews::FormViews(*window))
                views.push_back(std::move(view));
            for (const QSize size : {QSize(1024, 600), QSize(600, 1024)}) {
                window->resize(size);
                for (const mainwindowviews::View& view : views) {
                    SCOPED_TRACE(view.name + " at " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()));
                    QWidget* shown = view.show(*window);
                    mainwindowviews::Settle();
                    ASSERT_TRUE(shown->isVisible());
                    EXPECT_FALSE(accessibilitywalk::InteractiveElements(shown).isEmpty());
                    const auto faults = Faults(shown);
                    EXPECT_TRUE(faults.isEmpty())
                        << accessibilitywalk::Describe(faults).toStdString();
                }
            }
            // With the lists filled and the form built, hidden parts included.
            const auto unnamed = accessibilitywalk::Unnamed(window.get());
            EXPECT_TRUE(unnamed.isEmpty()) << accessibilitywalk::Describe(unnamed).toStdString();
        }
    }
}

}  // namespace
