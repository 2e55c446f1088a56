// Zooming the print layout in the main window: the scroll view's content is the desk with the
// two paper pages, and the wheel and two fingers zoom the page shown as they zoom a classic
// page. A tap on a zoomed box answers the question it belongs to, a page switch starts the
// other page at its design size, and no zoom loses an answer.
#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/druckbuilder.h"
#include "link/esconnect.h"
#include "platform/ui/touch/pinchzoom.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/formzoom.h"
#include "screens/formhost/navigationbar.h"

#include "formwindowtest.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every test starts on the admission page of a newly built print form at its design size. A
// gesture may need further frames to reach its final zoom, so tests call settle() before they
// measure.
class PrintZoomTest : public FormWindowTest {
protected:
    void SetUp() override {
        FormWindowTest::SetUp();
        // A failed ASSERT inside openWindow() ends only that call; the wrapper stops the set-up
        // here as well, before openForm() works on a window that is not ready.
        ASSERT_NO_FATAL_FAILURE(openWindow(true));
        ASSERT_TRUE(window->link().PrintLayout());
        openForm();
    }

    void openForm() {
        FormRequest asked = request();
        asked.patient.firstName = QStringLiteral("Erika");
        asked.patient.lastName = QStringLiteral("Mustermann");
        ASSERT_NO_FATAL_FAILURE(receiveForm(asked, questionnaire(true)));
        ASSERT_TRUE(form().form().IsDruckForm());
        // The zoom must already hold this form's page, or the scales read later would say nothing
        // about it.
        ASSERT_EQ(zoom().Page(), page());
        ASSERT_TRUE(admission()->isVisible());
    }

    void settle() {
        // Runs frames until the zoom has no step left, at most 300, so a zoom that never comes to
        // rest fails below instead of looping on. One more frame follows before anything is
        // measured.
        for (int i = 0; i < 300 && zoom().Zoom().HasFrameStep(); ++i)
            frames(1);
        ASSERT_FALSE(zoom().Zoom().HasFrameStep());
        frames(1);
    }

    FormZoom& zoom() { return window->formZoom(); }
    QWidget* admission() { return form().builder().druck().admissionPage()->page(); }
    QWidget* history() { return form().builder().druck().historyPage()->page(); }
    const NavigationBar& nav() { return window->anamneseScreen().Navigation(); }

    // The questions of a page with a Ja and a Nein box, in the order they stand.
    QList<WindowModule*> boxesOn(QWidget* page) {
        QList<WindowModule*> found;
        // Left out are modules without both boxes and those whose Ja box is hidden or disabled, so
        // tests can pick from the list by index and click Ja.
        for (WindowModule* module : page->findChildren<WindowModule*>())
            if (module->ja() && module->nein() && !module->ja()->isHidden() &&
                module->ja()->isEnabled())
                found.append(module);
        return found;
    }

    // Two fingers either side of `centre`, `from` apart, moving to `to` apart.
    void pinch(QPoint centre, int from, int to) {
        // The fingers stay level with the centre and equally far from it, so the point between
        // them does not move. From 200 to 500 they go from 100 to 250 either side, a zoom of 500 /
        // 200 = 2.5.
        const QPoint a = centre - QPoint(from / 2, 0), b = centre + QPoint(from / 2, 0);
        const QPoint c = centre - QPoint(to / 2, 0), d = centre + QPoint(to / 2, 0);
        touches().press(0, w(a)).press(1, w(b));
        // The starting distance gets a frame of its own before the fingers move, as the zoom is
        // measured against it.
        frames(1);
        touches().move(0, w(c)).move(1, w(d));
        frames(1);
        touches().release(0, w(c)).release(1, w(d));
    }
};

// Which boxes are ticked, to tell that zooming ticked or cleared none.
QList<bool> ticks(const QList<WindowModule*>& questions) {
    QList<bool> ticked;
    // Two entries for each question, Ja before Nein, so two lists compare box by box.
    for (const WindowModule* module : questions)
        ticked << module->ja()->isChecked() << module->nein()->isChecked();
    return ticked;
}

}  // namespace

TEST_F(PrintZoomTest, TheWheelAndTwoFingersZoomTheShownPaperPageAroundTheirPoint) {
    const struct {
        const char* what;
        std::function<void(QPoint)> gesture;
        // Expected scale from the design size. A notch is 120 units of wheel delta and adds 0.1,
        // so 360 gives 1.3; the fingers give 2.5.
        qreal zoom;
    } cases[] = {
        {"three notches of the wheel", [this](QPoint at) { wheel(at, 360); }, 1.3},
        {"two fingers moving apart", [this](QPoint at) { pinch(at, 200, 500); }, 2.5},
    };
    const QList<WindowModule*> questions = boxesOn(admission());
    ASSERT_GE(questions.size(), 3);
    QLabel* question = questions[1]->myRichText;
    ASSERT_NE(question, nullptr);
    // Design values are taken once, before the first gesture; each row is measured against them
    // and has to return to them.
    const qreal designFont = fontSize(question);
    const int designPageWidth = admission()->width();
    const auto answers = form().CollectAnswers();
    const QList<bool> ticked = ticks(questions);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The gesture takes place on the question's text, so that has to be in view, also after
        // the row before has scrolled the page.
        pageScroll()->ensureWidgetVisible(question);
        frames(1);
        const QPoint at = inViewport(question);
        ASSERT_TRUE(viewport()->rect().contains(at));
        // The spot under the gesture in design coordinates. After the zoom the same spot must show
        // within 12 pixels of where it was, which is what zooming around the point means.
        const QPointF designPoint = designAt(at);
        c.gesture(at);
        settle();
        EXPECT_NEAR(zoom().Zoom().Scale(), c.zoom, 1e-9);
        EXPECT_NEAR(fontSize(question), designFont * c.zoom, 0.6);
        // The width may be off by 5 percent of the design width: for a page 1000 wide at 1.3,
        // anything from 1250 to 1350 passes.
        EXPECT_NEAR(admission()->width(), designPageWidth * c.zoom, 0.05 * designPageWidth);
        EXPECT_NEAR(shownAt(designPoint).x(), at.x(), 12);
        EXPECT_NEAR(shownAt(designPoint).y(), at.y(), 12);
        EXPECT_EQ(ticks(questions), ticked);
        EXPECT_EQ(form().CollectAnswers(), answers);

        // Back past the design size: it stops there and the page fits the view again.
        wheel(at, -120 * 40);
        settle();
        // Forty notches back would take off 4.0, far more than even 2.5 has to give, so the scale
        // must stop at exactly 1.0. The next row relies on starting from there.
        EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.0);
        EXPECT_EQ(admission()->width(), designPageWidth);
        EXPECT_DOUBLE_EQ(fontSize(question), designFont);
        EXPECT_EQ(form().CollectAnswers(), answers);
    }
}

TEST_F(PrintZoomTest, ATapOnAZoomedBoxAnswersTheQuestionItStandsBeside) {
    const QList<WindowModule*> questions = boxesOn(admission());
    ASSERT_GE(questions.size(), 4);
    pageScroll()->ensureWidgetVisible(questions[0]->ja());
    frames(1);
    // From 100 to 300 apart gives the scale of 3.0 asserted below.
    pinch(inViewport(questions[0]->ja()), 100, 300);
    settle();
    ASSERT_DOUBLE_EQ(zoom().Zoom().Scale(), 3.0);

    // Zoomed, the third question's Nein lies off the view: scrolled to, tapped, it alone is
    // ticked and the answers hold its "n".
    WindowModule* asked = questions[2];
    pageScroll()->ensureWidgetVisible(asked->nein());
    frames(1);
    const QPoint tap = inViewport(asked->nein());
    ASSERT_TRUE(viewport()->rect().contains(tap));
    // The box has to be the topmost widget at that point, otherwise a wrong answer could come from
    // a bad aim and not from the zoomed layout.
    ASSERT_EQ(window->childAt(w(tap)), asked->nein());
    // The tap is given as a point and not as a widget, so where the zoomed boxes really lie
    // decides which one gets it.
    tapAt(tap);
    EXPECT_TRUE(asked->nein()->isChecked());
    EXPECT_FALSE(asked->ja()->isChecked());
    for (WindowModule* other : questions)
        if (other != asked)
            EXPECT_FALSE(other->ja()->isChecked() || other->nein()->isChecked())
                << other->lfdfragenbogenentry.toStdString();
    const auto answers = form().CollectAnswers();
    // Without this flag the test would pass even if the answers held no entry for the question,
    // because the comparison in the loop would not run.
    bool found = false;
    for (const auto& answer : answers) {
        if (QString::fromStdString(answer["lfdfragebogenentry"].get<std::string>()) ==
            asked->lfdfragenbogenentry) {
            found = true;
            EXPECT_EQ(answer["antwort"], "n");
        }
    }
    EXPECT_TRUE(found) << answers.dump();
    EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 3.0) << "a tap zooms nothing";
}

TEST_F(PrintZoomTest, APageSwitchShowsTheOtherPageAtItsDesignSizeAndKeepsEveryAnswer) {
    const QList<WindowModule*> front = boxesOn(admission());
    const QList<WindowModule*> back = boxesOn(history());
    ASSERT_FALSE(front.isEmpty());
    ASSERT_FALSE(back.isEmpty());
    QLabel* frontText = front[0]->myRichText;
    QLabel* backText = back[0]->myRichText;
    // Both fonts are measured before any zoom, as they are what the pages must return to.
    const qreal frontFont = fontSize(frontText);
    const qreal backFont = fontSize(backText);
    // Gives the test an answer that zooming and switching could lose; it must still be there after
    // each switch.
    QTest::mouseClick(front[0]->ja(), Qt::LeftButton);
    ASSERT_TRUE(front[0]->ja()->isChecked());
    const auto answered = form().CollectAnswers();

    const struct {
        const char* what;
        // The order of the rows counts: the second starts on the history page that the first one
        // opened.
        QAbstractButton* button;
        QWidget* shown;
        QLabel* text;
        qreal designFont;
    } switches[] = {
        {"to the history page", nav().forward, history(), backText, backFont},
        {"back to the admission page", nav().back, admission(), frontText, frontFont},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.what);
        // Four notches, 480 / 120, give 1.4. Each row zooms the page it is about to leave, so the
        // reset below has something to undo.
        wheel(QPoint(300, 200), 480);
        settle();
        ASSERT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.4);
        ASSERT_TRUE(s.button->isEnabled());
        QTest::mouseClick(s.button, Qt::LeftButton);
        // Two frames and no settle(): the design size has to come with the switch and not through
        // a longer zoom back.
        frames(2);
        ASSERT_TRUE(s.shown->isVisible());
        EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.0);
        EXPECT_DOUBLE_EQ(zoom().Zoom().CurrentZoom(), 1.0);
        EXPECT_DOUBLE_EQ(fontSize(s.text), s.designFont);
        // At its design size the page must fit the width of the view, so nobody has to scroll
        // sideways after a switch.
        EXPECT_LE(s.shown->width(), viewport()->width());
        EXPECT_TRUE(front[0]->ja()->isChecked());
        EXPECT_EQ(form().CollectAnswers(), answered);
    }
}
