/*
 * Tests that KeyboardAvoidance keeps the focused field visible when an on-screen keyboard covers
 * the lower part of the window, and that everything returns afterwards. Builder functions put a
 * scroll area or an overlay into a window and return it with the field to type in. The main test
 * registers that container, records its geometry, brings in focus and keyboard in either order,
 * and compares before and after. Positions are read once pending events have run. The last test
 * checks the covered-height calculation on plain rectangles, without widgets.
 */
#include "platform/ui/input/inputpanel.h"
#include "platform/ui/input/keyboardavoidance.h"
#include "support/fakekeyboard.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Global coordinates make widgets with different parents comparable with each other and with the
// keyboard rectangle; show places the window at 0, 0 so that both use the same origin.
QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The field starts without a parent; adding it to a layout hands it to the widget that holds the
// layout.
QLineEdit* field(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumHeight(56);
    return edit;
}

// What a test container gives back: the widget that makes room and the field typed in.
struct Built {
    QWidget* container = nullptr;
    QLineEdit* typedIn = nullptr;
};

// The staff screens: more fields than fit; the last one the screen shows whole is typed in.
Built longScrollView(QWidget* window) {
    auto* area = new QScrollArea(window);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 30; ++i)
        column->addWidget(field(QStringLiteral("field%1").arg(i)));
    area->setWidget(content);
    window->layout()->addWidget(area);
    // The geometry has to be final before the search below compares positions, so the window must
    // already be shown at its test size when this is called.
    window->layout()->activate();
    QApplication::processEvents();
    // The fields are visited in the order they were added, top to bottom, so the last match is the
    // lowest one wholly visible. It stays null if none is, which the caller has to check.
    QLineEdit* lastWhole = nullptr;
    for (QLineEdit* edit : content->findChildren<QLineEdit*>())
        if (onScreen(area->viewport()).contains(onScreen(edit)))
            lastWhole = edit;
    return {area, lastWhole};
}

// The login card: everything fits, the field sits at the bottom of the screen.
Built fittingScrollView(QWidget* window) {
    auto* area = new QScrollArea(window);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The stretch takes the spare height and pushes the single field to the lower edge, where the
    // keyboard will cover it.
    column->addStretch();
    QLineEdit* bottom = field(QStringLiteral("bottom"));
    column->addWidget(bottom);
    area->setWidget(content);
    window->layout()->addWidget(area);
    return {area, bottom};
}

// A password window: a card over the screen, outside any layout of the screen, low enough for
// the keyboard to reach its fields in either orientation.
Built centredCard(QWidget* window, int texts) {
    // No layout of the window sizes this child, so it is given the window's rectangle by hand at
    // the end.
    auto* overlay = new QWidget(window);
    auto* grid = new QGridLayout(overlay);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 1, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    // The fixed width makes the long labels wrap, so the number of texts decides how tall the card
    // gets.
    auto* card = new QFrame;
    card->setFixedWidth(480);
    auto* column = new QVBoxLayout(card);
    for (int i = 0; i < texts; ++i) {
        auto* text =
            new QLabel(QStringLiteral("Ein Hinweis, der über mehrere Zeilen umbricht, "
                                      "weil er länger ist als die Karte breit."));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    column->addWidget(field(QStringLiteral("first")));
    QLineEdit* second = field(QStringLiteral("second"));
    column->addWidget(second);
    grid->addWidget(card, 1, 1);
    // Spare height is shared 6 to 1 above and below the card, which places it low: of 70 spare
    // pixels, 60 go above it.
    grid->setRowStretch(0, 6);
    grid->setRowStretch(2, 1);
    overlay->setGeometry(window->rect());
    return {overlay, second};
}

struct Screen {
    std::string name;
    QSize size;
    QRect keyboard;  // as the keyboard lies on that screen
};

// Both keyboards span the full width and end at the lower edge of their screen: 280 + 320 = 600
// and 836 + 188 = 1024.
const Screen screens[] = {
    {"landscape 1024x600", {1024, 600}, {0, 280, 1024, 320}},
    {"portrait 600x1024", {600, 1024}, {0, 836, 600, 188}},
};

// The overlay flag selects how the container is registered and which positions are compared at the
// end. It must match what build returns, because the test casts the container to QScrollArea
// without a check when the flag is false.
struct Kind {
    std::string name;
    bool overlay;
    std::function<Built(QWidget*)> build;
};

const Kind kinds[] = {
    {"scroll view longer than the screen", false, longScrollView},
    {"scroll view that fits the screen", false, fittingScrollView},
    {"card over the screen", true, [](QWidget* w) { return centredCard(w, 1); }},
    {"card taller than the space above the keyboard", true,
     [](QWidget* w) { return centredCard(w, 8); }},
};

class KeyboardAvoidanceTest : public ::testing::Test {
protected:
    // The main test calls this itself for each combination, so whatever a case needs afresh is
    // created here and not in a constructor.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        avoidance = std::make_unique<KeyboardAvoidance>(&keyboard);
    }
    void TearDown() override {
        // The avoidance object goes before the window it works on. The keyboard, whose address it
        // was given, is a member of the fixture and outlives both.
        avoidance.reset();
        window.reset();
    }

    void show(const QSize& size) {
        window->setGeometry(QRect(QPoint(0, 0), size));
        window->show();
        window->activateWindow();
        // A widget reports hasFocus only in an active window, so the focus checks depend on this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static void settle() {
        // Several rounds, because handling one event can post further ones, for example when a
        // layout change moves a child.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    FakeKeyboard keyboard;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<KeyboardAvoidance> avoidance;
};

void expectAboveKeyboard(const QLineEdit* edit, const QRect& keyboard, const QWidget* window) {
    // QRect::bottom is the last row inside the rectangle, so above a keyboard starting at 280 the
    // field may end at 279. The check against the window's top catches a field that was pushed up
    // too far.
    const QRect rect = onScreen(edit);
    EXPECT_LE(rect.bottom(), keyboard.top() - 1) << "field at y " << rect.y();
    EXPECT_GE(rect.top(), onScreen(window).top()) << "field at y " << rect.y();
    // Inside a scroll view the field must lie in what the viewport shows.
    for (const QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(p))
            EXPECT_TRUE(onScreen(area->viewport()).contains(rect));
}

// Whether the field takes the focus before the keyboard comes or while it is up.
enum class Order { FocusFirst, KeyboardFirst };

TEST_F(KeyboardAvoidanceTest, TheFieldTypedInStaysAboveTheKeyboardAndEverythingReturnsAfter) {
    // Two screens, four kinds and two orders make 16 cases, and the trace names the one that
    // fails.
    for (const Screen& screen : screens) {
        for (const Kind& kind : kinds) {
            for (const Order order : {Order::FocusFirst, Order::KeyboardFirst}) {
                SCOPED_TRACE(kind.name + " at " + screen.name +
                             (order == Order::FocusFirst ? ", focus first" : ", keyboard first"));
                // Each case gets a new window and a new KeyboardAvoidance, so no registration or
                // scroll position carries over; deleting the window deletes the container with it.
                // The keyboard object is kept, so a case has to end with its rectangle empty
                // again.
                TearDown();
                SetUp();
                show(screen.size);
                const Built built = kind.build(window.get());
                ASSERT_NE(built.typedIn, nullptr);
                if (kind.overlay)
                    avoidance->addOverlay(built.container);
                else
                    avoidance->addScrollArea(static_cast<QScrollArea*>(built.container));
                built.container->show();
                settle();
                // This is the state to return to, so it has to be recorded before focus or
                // keyboard can move anything.
                const QRect fieldBefore = onScreen(built.typedIn);
                const QRect containerBefore = built.container->geometry();
                auto* area = kind.overlay ? nullptr : static_cast<QScrollArea*>(built.container);
                const int scrolledBefore = area ? area->verticalScrollBar()->value() : 0;
                const QRect viewportBefore =
                    kind.overlay
                        ? QRect()
                        : static_cast<QScrollArea*>(built.container)->viewport()->geometry();
                // Otherwise the case would prove nothing.
                ASSERT_TRUE(fieldBefore.intersects(screen.keyboard));

                if (order == Order::FocusFirst) {
                    built.typedIn->setFocus();
                    settle();
                    keyboard.set(screen.keyboard);
                } else {
                    keyboard.set(screen.keyboard);
                    settle();
                    built.typedIn->setFocus();
                }
                settle();
                ASSERT_TRUE(built.typedIn->hasFocus());
                expectAboveKeyboard(built.typedIn, screen.keyboard, window.get());

                // An empty rectangle means that the keyboard is gone.
                keyboard.set(QRect());
                settle();
                EXPECT_EQ(built.container->geometry(), containerBefore);
                if (area)
                    EXPECT_EQ(area->verticalScrollBar()->value(), scrolledBefore);
                // For an overlay the field itself must be back at its old place. For a scroll area
                // the viewport's geometry is compared, together with the scroll position above.
                if (kind.overlay)
                    EXPECT_EQ(onScreen(built.typedIn), fieldBefore);
                else
                    EXPECT_EQ(static_cast<QScrollArea*>(built.container)->viewport()->geometry(),
                              viewportBefore);
            }
        }
    }
}

// A card squeezed below what it needs lays its texts and fields over each other.
TEST_F(KeyboardAvoidanceTest, ACardTallerThanTheSpaceLeftKeepsItsLayoutWhole) {
    const Screen& screen = screens[0];
    show(screen.size);
    const Built built = centredCard(window.get(), 8);
    avoidance->addOverlay(built.container);
    built.container->show();
    settle();
    // QLabel derives from QFrame too, but the card is the overlay's direct child and is found
    // before the labels inside it.
    auto* card = built.container->findChild<QFrame*>();
    const int heightBefore = card->height();
    built.typedIn->setFocus();
    keyboard.set(screen.keyboard);
    settle();
    EXPECT_EQ(card->height(), heightBefore);
    // The children come in the order they were added to the column, so comparing each with the one
    // before it checks every pair of adjacent rows. Their geometries share the card as parent and
    // need no mapping.
    const QList<QWidget*> parts = card->findChildren<QWidget*>();
    for (int i = 1; i < parts.size(); ++i)
        EXPECT_FALSE(parts[i - 1]->geometry().intersects(parts[i]->geometry()))
            << parts[i - 1]->objectName().toStdString() << " over "
            << parts[i]->objectName().toStdString();
}

// The keyboard comes in from the bottom: what lies below its top edge is lost to the
// container, nothing when it lies elsewhere.
TEST(KeyboardAvoidance, TheCoveredHeightIsWhatLiesBelowTheKeyboardsTopEdge) {
    struct Case {
        std::string name;
        QRect container;
        QRect keyboard;
        int covered;
    };
    const QRect keyboard(0, 280, 1024, 320);
    // The result is the container's lower end minus the keyboard's top, limited to the container's
    // height: 281 - 280 = 1, while for the container from 400 to 500 the difference of 220 is cut
    // to 100. A container beside the keyboard loses nothing, although it reaches below the top
    // edge.
    const Case cases[] = {
        {"whole screen", {0, 0, 1024, 600}, keyboard, 320},
        {"ends above the keyboard", {0, 0, 1024, 280}, keyboard, 0},
        {"one row under it", {0, 0, 1024, 281}, keyboard, 1},
        {"below the header, ending with the screen", {0, 88, 1024, 512}, keyboard, 320},
        {"all under the keyboard", {0, 400, 1024, 100}, keyboard, 100},
        {"beside the keyboard", {1024, 0, 600, 1024}, keyboard, 0},
        {"no keyboard", {0, 0, 1024, 600}, QRect(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyboardAvoidance::coveredHeight(c.container, c.keyboard), c.covered);
    }
}

}  // namespace
