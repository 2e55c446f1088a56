/*
 * Exercises the two kinds of callback a HandlerButton holds: runtime handlers, removable by id or
 * all at once, and design-time handlers, which survive removeAllHandlers and can be described as
 * text. The tests click the button and record what ran. Several of them let a callback change the
 * list, remove itself or delete the button while the click is still being delivered.
 */
#include "platform/ui/elements/handlerbutton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file, which supplies the
// meta-object that lists onClick as a slot.
class Target : public QObject {
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void onClick() { ++calls; }
};

}  // namespace

TEST(HandlerButton, RunsRuntimeHandlersInTheOrderTheyWereAdded) {
    HandlerButton button;
    std::vector<int> order;
    button.addHandler([&] { order.push_back(1); });
    button.addHandler([&] { order.push_back(2); });
    button.addHandler([&] { order.push_back(3); });
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(HandlerButton, AClickRunsTheHandlersRegisteredWhenItBeganEvenWhenOneRemovesThemAll) {
    HandlerButton button;
    std::vector<int> order;
    // A click works on the handlers present at its start: the first one empties the list and adds
    // 9, the second still runs although removed, and 9 waits for the next click. The order grows
    // from 1, 2 to 1, 2, 9.
    button.addHandler([&] {
        order.push_back(1);
        button.removeAllHandlers();
        button.addHandler([&] { order.push_back(9); });
    });
    button.addHandler([&] { order.push_back(2); });
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(button.handlerCount(), 1);
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST(HandlerButton, AHandlerThatRemovesItselfDuringTheClickStillFinishes) {
    HandlerButton button;
    auto payload = std::make_shared<int>(41);
    int seen = 0;
    // Declared ahead and captured by reference, because addHandler returns the id after the lambda
    // has been built.
    HandlerButton::HandlerId id = 0;
    id = button.addHandler([&, payload] {
        button.removeHandler(id);
        seen = ++*payload;  // the capture must still be alive here
    });
    button.click();
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(button.handlerCount(), 0);
}

TEST(HandlerButton, RemovesOneHandlerById) {
    HandlerButton button;
    std::vector<int> order;
    button.addHandler([&] { order.push_back(1); });
    const auto second = button.addHandler([&] { order.push_back(2); });
    EXPECT_TRUE(button.removeHandler(second));
    // The first removal used up the id, so a second attempt reports false.
    EXPECT_FALSE(button.removeHandler(second));
    button.click();
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(HandlerButton, AMouseClickRunsTheHandlersAndADisabledButtonRunsNone) {
    HandlerButton button(QStringLiteral("OK"));
    button.resize(120, 64);
    int calls = 0;
    button.addHandler([&] { ++calls; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
}

TEST(HandlerButton, RemovingRuntimeHandlersKeepsTheDesignTimeHandlers) {
    HandlerButton button;
    Target target;
    target.setObjectName(QStringLiteral("Fortschritt"));
    int lambdaCalls = 0;
    button.addDesignTimeHandler(&target, "onClick");
    // A null target with a name and a callable is the other form of design-time handler; it counts
    // together with the slot above, giving 2 below.
    button.addDesignTimeHandler(nullptr, QStringLiteral("Beep"), [&] { ++lambdaCalls; });
    int runtimeCalls = 0;
    button.addHandler([&] { ++runtimeCalls; });
    button.removeAllHandlers();
    button.click();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(button.designTimeHandlerCount(), 2);
}

TEST(HandlerButton, DescribesTheFirstDesignTimeHandlerAndTheirCount) {
    HandlerButton button;
    // The text holds the target's object name, the method name and the count. With no target or no
    // handler the matching part is blank, but its comma stays.
    EXPECT_EQ(button.describeDesignTimeHandlers(), QStringLiteral(", , 0"));

    button.addDesignTimeHandler(nullptr, QStringLiteral("Beep"), [] {});
    EXPECT_EQ(button.describeDesignTimeHandlers(), QStringLiteral(", Beep, 1"));

    HandlerButton named;
    Target target;
    target.setObjectName(QStringLiteral("Fortschritt"));
    named.addDesignTimeHandler(&target, "onClick");
    named.addDesignTimeHandler(nullptr, QStringLiteral("Beep"), [] {});
    EXPECT_EQ(named.describeDesignTimeHandlers(), QStringLiteral("Fortschritt, onClick, 2"));
    ASSERT_TRUE(named.firstDesignTimeHandler().has_value());
    EXPECT_EQ(named.firstDesignTimeHandler()->target, &target);
}

TEST(HandlerButton, ADestroyedDesignTimeTargetLeavesTheRegistryAndIsNotCalled) {
    HandlerButton button;
    auto target = std::make_unique<Target>();
    button.addDesignTimeHandler(target.get(), "onClick");
    button.addDesignTimeHandler(nullptr, QStringLiteral("Beep"), [] {});
    target.reset();
    // Destroying the target drops its entry, so the count falls from 2 to 1 and Beep becomes the
    // first handler described.
    EXPECT_EQ(button.designTimeHandlerCount(), 1);
    EXPECT_EQ(button.describeDesignTimeHandlers(), QStringLiteral(", Beep, 1"));
    button.click();  // must not reach the destroyed target
}

TEST(HandlerButton, AHandlerThatDeletesTheButtonEndsTheClick) {
    auto* button = new HandlerButton;
    int later = 0;
    // The handler deletes the button, so the test has no delete of its own. The counter lives in
    // the test and can still be read after the button is gone.
    button->addHandler([&] { delete button; });
    button->addHandler([&] { ++later; });
    button->click();
    EXPECT_EQ(later, 0);
}

#include "test_ui_handlerbutton.moc"
