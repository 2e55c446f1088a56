/*
 * Tests that a FirstFrameNote attached to a widget logs one line and emits one signal once that
 * widget has painted. The fixture swaps in a message handler that diverts the startup category
 * into a list and hands other messages on. The tests show a window, wait for it, and then ask for
 * a repaint or pause long enough to catch a second report.
 */
#include "app/firstframenote.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Qt takes a plain function as message handler, so the running test's list reaches Record through
// this pointer; null means nothing is captured.
QStringList* seen = nullptr;
QtMessageHandler passOn = nullptr;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (seen && context.category && QLatin1String(context.category) == "anamnese.startup")
        seen->append(text);
    else if (passOn)
        passOn(type, context, text);
}

class FirstFrameNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = &lines;
        passOn = qInstallMessageHandler(Record);
    }
    void TearDown() override {
        // The former handler goes back before the list is let go, and the empty rules undo the
        // process-wide filter a test may have set.
        qInstallMessageHandler(passOn);
        seen = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    QStringList lines;
};

}  // namespace

TEST_F(FirstFrameNoteTest, SaysFirstFrameOnceAfterThePaintWhenTheRuleAsksForIt) {
    QLoggingCategory::setFilterRules(QStringLiteral("anamnese.startup.info=true"));
    QWidget window;
    window.resize(200, 100);
    // QPointer turns null when its object is deleted, which shows that the note removes itself
    // while the window still lives.
    QPointer<FirstFrameNote> note = new FirstFrameNote(&window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines.isEmpty()) << "nothing painted yet";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !lines.isEmpty(); }));
    EXPECT_EQ(lines, QStringList{QStringLiteral("first frame")});
    EXPECT_TRUE(QTest::qWaitFor([&note] { return note.isNull(); })) << "its job is done";
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(lines.size(), 1) << "a later frame is not the first";
}

TEST_F(FirstFrameNoteTest, StaysSilentWithoutTheRule) {
    QWidget window;
    new FirstFrameNote(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    EXPECT_TRUE(lines.isEmpty());
}

// What waits for the first frame hears of it once, with or without the log line.
TEST_F(FirstFrameNoteTest, TellsOnceThatTheFirstFrameIsThere) {
    QWidget window;
    window.resize(200, 100);
    auto* note = new FirstFrameNote(&window);
    int noted = 0;
    QObject::connect(note, &FirstFrameNote::noted, [&noted] { ++noted; });
    QCoreApplication::processEvents();
    EXPECT_EQ(noted, 0) << "nothing painted yet";
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&noted] { return noted > 0; }));
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(noted, 1);
}
