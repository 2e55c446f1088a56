/*
 * Checks the accessibility interface a QScrollArea has after ScrollAreaAccessible::Install: its
 * children are the viewport, then the scroll bars and corner widget currently shown. The fixture
 * shows an area of 300 by 200 and resizes the content to make scroll bars come and go, then
 * queries the interface through QAccessible. Count, index and position lookups have to agree with
 * each other, also after a scroll bar has hidden.
 */
#include "platform/ui/elements/scrollareaaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A scroll view on screen whose content decides which scroll bars it shows.
class ScrollAreaAccessibleTest : public ::testing::Test {
protected:
    ScrollAreaAccessibleTest() {
        // Has to come before the first query, because Qt caches the interface it creates for an
        // object.
        ScrollAreaAccessible::Install();
        area.resize(300, 200);
        content = new QWidget;
        area.setWidget(content);
        area.show();
        ShowContent(100, 100);
    }

    void ShowContent(int width, int height) {
        content->resize(width, height);
        // Lets pending events run, so that the scroll bars match the new content size on return.
        QApplication::processEvents();
    }

    QAccessibleInterface* Face() { return QAccessible::queryAccessibleInterface(&area); }
    // Qt wraps each scroll bar in a named container widget, and the interface lists that container
    // as the child, not the bar itself.
    QWidget* Container(const char* name) { return area.findChild<QWidget*>(name); }

    QScrollArea area;
    QWidget* content = nullptr;
};

TEST_F(ScrollAreaAccessibleTest, TheChildrenAreTheViewportAndTheShownScrollBars) {
    // The expected order is viewport, horizontal bar, vertical bar, corner. Content of 100 by 100
    // fits the area, and 2000 overflows it in that direction.
    const struct {
        int width, height;
        bool corner;
        QList<const char*> children;  // after the viewport
    } cases[] = {
        {100, 100, false, {}},
        {100, 2000, false, {"qt_scrollarea_vcontainer"}},
        {2000, 100, false, {"qt_scrollarea_hcontainer"}},
        {2000, 2000, false, {"qt_scrollarea_hcontainer", "qt_scrollarea_vcontainer"}},
        {2000, 2000, true, {"qt_scrollarea_hcontainer", "qt_scrollarea_vcontainer", "corner"}},
    };
    for (const auto& c : cases) {
        auto* corner = new QLabel(QStringLiteral("+"));
        corner->setObjectName("corner");
        // The area takes ownership of a corner widget it is given; a label that was not handed
        // over is deleted here.
        area.setCornerWidget(c.corner ? corner : nullptr);
        if (!c.corner)
            delete corner;
        ShowContent(c.width, c.height);
        QAccessibleInterface* face = Face();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Client);
        QWidgetList expected{area.viewport()};
        // Wrapping the literal in QByteArray compares the characters and not the two pointers.
        for (const char* name : c.children)
            expected.append(name == QByteArray("corner") ? area.cornerWidget() : Container(name));
        ASSERT_EQ(face->childCount(), expected.size()) << c.width << "x" << c.height;
        for (int i = 0; i < expected.size(); ++i) {
            QAccessibleInterface* child = face->child(i);
            ASSERT_NE(child, nullptr) << i;
            EXPECT_EQ(child->object(), expected[i]) << i;
            EXPECT_EQ(face->indexOfChild(child), i);
            // childAt expects screen coordinates, so the child's centre is mapped to global ones
            // first.
            const QRect shown(expected[i]->mapToGlobal(QPoint(0, 0)), expected[i]->size());
            EXPECT_EQ(face->childAt(shown.center().x(), shown.center().y()), child) << i;
        }
        // An index on either side of the valid range must give null, since callers may ask with an
        // outdated count.
        for (const int past : {-1, int(expected.size()), int(expected.size()) + 3})
            EXPECT_EQ(face->child(past), nullptr) << past;
    }
}

// A screen reader counts the children, the form's scroll bar hides (the form is torn down), and
// the reader asks for the child it counted last: there is none, and the app goes on.
TEST_F(ScrollAreaAccessibleTest, AChildCountedBeforeTheScrollBarHidGivesNoChild) {
    ShowContent(100, 2000);
    QAccessibleInterface* face = Face();
    ASSERT_NE(face, nullptr);
    const int counted = face->childCount();
    ASSERT_EQ(counted, 2);
    ASSERT_NE(face->child(counted - 1), nullptr);

    ShowContent(100, 100);
    ASSERT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(face->child(counted - 1), nullptr);
    EXPECT_EQ(face->childCount(), 1);
    // The container still exists as a hidden widget with an interface of its own, but it is no
    // longer among the children, hence -1.
    EXPECT_EQ(face->indexOfChild(
                  QAccessible::queryAccessibleInterface(Container("qt_scrollarea_vcontainer"))),
              -1);
}

// Views with an interface of their own keep it.
TEST_F(ScrollAreaAccessibleTest, ATextEditKeepsItsOwnInterface) {
    // QTextEdit is a scroll area by inheritance as well, so it shows that Install leaves the text
    // interface of such views in place.
    QTextEdit edit;
    edit.show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_NE(face->textInterface(), nullptr);
}

}  // namespace
