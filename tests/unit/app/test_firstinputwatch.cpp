/*
 * Tests that a FirstInputWatch runs its callback once, ahead of the first key press, click or
 * window close, and not after stop(). The watch is given no widget; the events go to a field in a
 * real window, and the text the callback reads from that field shows whether it ran before the
 * input took effect.
 */
#include "app/firstinputwatch.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

TEST(FirstInputWatch, CallsOnceBeforeTheFirstInputArrives) {
    const struct {
        const char* name;
        std::function<void(QLineEdit*)> input;
    } cases[] = {
        {"key", [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_A); }},
        {"tap", [](QLineEdit* field) { QTest::mouseClick(field, Qt::LeftButton); }},
        {"close", [](QLineEdit* field) { field->window()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* field = new QLineEdit(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        int calls = 0;
        // The start value differs from the empty text expected below, so a callback that never ran
        // cannot pass for one that ran in time.
        QString textWhenCalled = QStringLiteral("not called");
        FirstInputWatch watch([&] {
            ++calls;
            textWhenCalled = field->text();
        });
        field->update();
        QTest::qWait(20);
        EXPECT_EQ(calls, 0) << "a paint is no input";
        c.input(field);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(textWhenCalled, "") << "called before the input took effect";
        QTest::keyClick(field, Qt::Key_B);
        EXPECT_EQ(calls, 1);
    }
}

TEST(FirstInputWatch, AStoppedWatchCallsNoMore) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int calls = 0;
    FirstInputWatch watch([&calls] { ++calls; });
    watch.stop();
    QTest::keyClicks(field, "abc");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(field->text(), "abc");
}
