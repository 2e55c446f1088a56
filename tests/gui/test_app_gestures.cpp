/*
 * Drives the main window with wheel, touch and mouse input and checks the zoomed form page, its
 * answers, the options button and the introduction. Most tests use openForm() to bring a
 * questionnaire onto the page the zoom acts on. Input goes in, frames() lets it take effect, and
 * settle() runs on until the zoom has no frame step left. Values that must survive are read before
 * the input and compared afterwards, so that order matters.
 */
#include "app/mainwindow.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/elements/controlme.h"
#include "platform/ui/layout/flipfolderbackground.h"
#include "platform/ui/layout/orientationwatch.h"
#include "platform/ui/touch/pinchzoom.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/formzoom.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/options/openoptions.h"
#include "screens/staffflow/managelogin.h"

#include "formwindowtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class GesturesTest : public FormWindowTest {
protected:
    void SetUp() override {
        FormWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openWindow());
    }

    // Besides receiving the form, it checks that the zoom holds the very widget the scroll area
    // shows. Were the two different, the tests would measure a page that the zoom does not touch.
    void openForm() {
        ASSERT_NO_FATAL_FAILURE(receiveForm(request(), questionnaire()));
        ASSERT_EQ(zoom().Page(), window->anamneseScreen().PageScroll()->widget());
    }

    // Runs one frame at a time and stops as soon as the zoom has nothing left to do. The limit of
    // 300 frames turns a zoom that never comes to rest into a failed check instead of an endless
    // loop.
    void settle() {
        for (int i = 0; i < 300 && zoom().Zoom().HasFrameStep(); ++i)
            frames(1);
        ASSERT_FALSE(zoom().Zoom().HasFrameStep());
    }

    FormZoom& zoom() { return window->formZoom(); }
};

// What the pages hold and show, to tell that zooming changed none of it.
QList<int> dropdownValues(QWidget* page) {
    // The indices come in the order findChildren() gives, so two lists from the same page compare
    // dropdown by dropdown. A dropdown without a choice counts as -1.
    QList<int> values;
    for (QComboBox* dropdown : page->findChildren<QComboBox*>())
        values.append(dropdown->currentIndex());
    return values;
}

}  // namespace

// The mouse is over a dropdown because a combo box normally takes the wheel to step through its
// entries. Unchanged values therefore show that the wheel went to the zoom instead.
TEST_F(GesturesTest, TheWheelZoomsThePageAroundTheMouseAndChangesNoAnswer) {
    openForm();
    QComboBox* dropdown = page()->findChild<QComboBox*>();
    ASSERT_NE(dropdown, nullptr);
    window->anamneseScreen().PageScroll()->ensureWidgetVisible(dropdown);
    QApplication::processEvents();
    const auto answers = form().CollectAnswers();
    const QList<int> values = dropdownValues(page());
    QLabel* text = page()->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    const qreal designFont = fontSize(text);
    const int designWidth = page()->width();

    // Three notches over the dropdown: zoom 1.3, the dropdown keeps its value.
    const QPoint mouse = inViewport(dropdown);
    // The page's point under the mouse has to be taken before the wheel turns. shownAt() later
    // tells where that same point has gone, and it may lie at most 12 pixels from the mouse on
    // either axis.
    const QPointF designPoint = designAt(mouse);
    wheel(mouse, 360);
    frames(1);
    // CurrentZoom() has the new value after one frame, while Scale() is checked after settle().
    // The notches add up rather than multiply: 360 / 120 = 3 steps of 0.1 give 1.3, where factors
    // of 1.1 would give 1.331.
    EXPECT_NEAR(zoom().Zoom().CurrentZoom(), 1.3, 1e-9);
    settle();
    EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.3);
    EXPECT_NEAR(fontSize(text), designFont * 1.3, 0.05);
    EXPECT_NEAR(page()->width(), designWidth * 1.3, 2);
    EXPECT_NEAR(shownAt(designPoint).x(), mouse.x(), 12);
    EXPECT_NEAR(shownAt(designPoint).y(), mouse.y(), 12);
    EXPECT_EQ(dropdownValues(page()), values);
    EXPECT_EQ(form().CollectAnswers(), answers);

    // Back out past the design size: it stops there, and the page fits the view again.
    wheel(mouse, -120 * 20);
    settle();
    EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.0);
    EXPECT_EQ(page()->width(), designWidth);
    EXPECT_DOUBLE_EQ(fontSize(text), designFont);
    EXPECT_EQ(dropdownValues(page()), values);
    EXPECT_EQ(form().CollectAnswers(), answers);
}

TEST_F(GesturesTest, APinchOnAJaButtonAnswersNothingAndATapOnAZoomedJaAnswersItsQuestion) {
    openForm();
    const QList<WindowModule*> questions = yesNoOnPage();
    ASSERT_GE(questions.size(), 3);
    const auto answers = form().CollectAnswers();

    // The first finger lands on the first question's Ja and stays there; the second one
    // lands beside it and moves away. Lifted, the first finger is still over that Ja.
    const QPoint first = inViewport(questions[0]->ja());
    // The fingers start 100 pixels apart. Moving the second one 20 further left makes it 120, and
    // 120 / 100 gives the zoom of 1.2 expected below.
    const QPoint second = first - QPoint(100, 0);
    touches().press(0, w(first));
    frames(1);
    touches().move(0, w(first)).press(1, w(second));
    frames(1);
    EXPECT_TRUE(zoom().Zoom().IsPinching());
    touches().move(0, w(first)).move(1, w(second - QPoint(20, 0)));
    frames(1);
    EXPECT_NEAR(zoom().Zoom().CurrentZoom(), 1.2, 1e-9);
    touches().release(0, w(first)).release(1, w(second - QPoint(20, 0)));
    settle();
    // An unchecked Ja proves something only if the finger was lifted over it, so the test first
    // makes sure the zoom has not moved the button away.
    ASSERT_EQ(viewport()->childAt(first), questions[0]->ja());
    EXPECT_FALSE(questions[0]->ja()->isChecked());
    EXPECT_EQ(form().CollectAnswers(), answers);
    EXPECT_EQ(window->patientRound().Anzeige().CurrentPage(), 1) << "a pinch turns no page";

    // Further out to three times.
    touches().press(0, w(first)).press(1, w(second));
    frames(1);
    // Both fingers move 100 pixels outwards, from 100 apart to 300. That factor of 3 applies to
    // the 1.2 already reached: 1.2 * 3 = 3.6.
    touches().move(0, w(first + QPoint(100, 0))).move(1, w(second - QPoint(100, 0)));
    frames(1);
    touches().release(0, w(first + QPoint(100, 0))).release(1, w(second - QPoint(100, 0)));
    settle();
    EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 3.6);

    // The zoomed page scrolls to the second question; a tap on its Ja answers it alone.
    QAbstractButton* ja = questions[1]->ja();
    window->anamneseScreen().PageScroll()->ensureWidgetVisible(ja);
    QApplication::processEvents();
    const QPoint tap = inViewport(ja);
    // A tap outside the viewport would miss the page, and a widget over the button would take it,
    // so both are ruled out first.
    ASSERT_TRUE(viewport()->rect().contains(tap));
    EXPECT_EQ(window->childAt(w(tap)), ja);
    tapAt(tap);
    EXPECT_TRUE(ja->isChecked());
    EXPECT_FALSE(questions[0]->ja()->isChecked());
    EXPECT_FALSE(questions[2]->ja()->isChecked());
    EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 3.6);
}

TEST_F(GesturesTest, AFingerLeftFromAPinchTurnsNoPage) {
    openForm();
    // On the second page a stray swipe either way would show.
    QTest::mouseClick(window->anamneseScreen().Navigation().forward, Qt::LeftButton);
    frames(2);
    ASSERT_EQ(window->patientRound().Anzeige().CurrentPage(), 2);
    const QPoint a(500, 300), b(700, 300);
    touches().press(0, w(a)).press(1, w(b));
    frames(1);
    touches().move(0, w(a - QPoint(80, 0))).move(1, w(b));
    frames(1);
    touches().move(0, w(a - QPoint(80, 0))).release(1, w(b));
    frames(1);
    // After the pinch the remaining finger goes another 120 pixels left, 200 in all since its
    // press, which taken alone would look like a swipe.
    touches().move(0, w(a - QPoint(200, 0)));
    frames(1);
    touches().release(0, w(a - QPoint(200, 0)));
    frames(2);
    EXPECT_EQ(window->patientRound().Anzeige().CurrentPage(), 2);
}

TEST_F(GesturesTest, EveryPageANewFormAndTheTeardownStartAtTheDesignSize) {
    openForm();
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"page switch",
         [&] { QTest::mouseClick(window->anamneseScreen().Navigation().forward, Qt::LeftButton); }},
        {"new form", [&] { openForm(); }},
        {"return to login", [&] { window->manageLogin().ShowLoginScreen(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (window->manageLogin().CurrentScreen() != ManageLogin::Screen::Form)
            openForm();
        QWidget* zoomed = page();
        QLabel* text = zoomed->findChild<QLabel*>();
        const qreal designFont = fontSize(text);
        wheel(QPoint(400, 200), 240);
        settle();
        ASSERT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.2);
        // Leaving may delete the page with its labels. QPointer turns null then, and the font
        // check is skipped instead of reading a deleted label.
        const QPointer<QLabel> watched(text);
        c.leave();
        frames(2);
        EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.0);
        EXPECT_DOUBLE_EQ(zoom().Zoom().CurrentZoom(), 1.0);
        if (watched)
            EXPECT_DOUBLE_EQ(fontSize(watched), designFont);
        // The zoom must also have let go of the page that was left, or the next wheel turn would
        // scale one nobody sees.
        EXPECT_EQ(zoom().Page(), page());
    }
}

TEST_F(GesturesTest, TheOptionsButtonRefusesInputWhileAPatientsFormIsShown) {
    QAbstractButton* options = window->practice().optionsButton();
    auto* gear = options->findChild<QLabel*>(QStringLiteral("OptionsButtonBild"));
    ASSERT_NE(gear, nullptr);
    const QImage white = gear->pixmap().toImage();
    ASSERT_FALSE(white.isNull());
    EXPECT_TRUE(options->isEnabled());

    openForm();
    frames(2);
    EXPECT_FALSE(options->isEnabled());
    EXPECT_NE(gear->pixmap().toImage(), white) << "the gear shows in the disabled colour";
    QTest::mouseClick(options, Qt::LeftButton);
    frames(2);
    EXPECT_FALSE(window->practice().options().IsOpen());

    window->manageLogin().ShowLoginScreen();
    frames(2);
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(gear->pixmap().toImage(), white);
}

// The folder picture follows the way the tablet is held, and the introduction's box follows
// the screen: a comfortable line where there is room, the whole width where there is not.
TEST_F(GesturesTest, TurningTheTabletSetsTheIntroductionsWidthAndTheFolderPicture) {
    QWidget* canvas = window->centralWidget();
    ASSERT_EQ(canvas->objectName(), QStringLiteral("Canvas"));
    ASSERT_TRUE(window->anamneseScreen().ShowForm(
        request(), questionnaire(), QStringLiteral("Willkommen in der Praxis"), QString(), false));
    window->anamneseScreen().show();
    QLabel* column = window->anamneseScreen().EinfuhrungsTextFeld();
    QWidget* panel = window->anamneseScreen().EinfuehrungsText();
    auto* box = panel->findChild<QWidget*>(QStringLiteral("einfuehrungBox"));
    ASSERT_NE(box, nullptr);
    const int line =
        column->fontMetrics().averageCharWidth() * AnamneseScreen::kIntroductionLineCharacters;
    const struct {
        QSize window;
        int picture;
    } cases[] = {
        {{800, 1280}, FlipFolderBackground::Portrait},
        {{1280, 800}, FlipFolderBackground::Landscape},
        {{1600, 2560}, FlipFolderBackground::Portrait},
        {{2560, 1600}, FlipFolderBackground::Landscape},
    };
    // The last size is landscape, and the check after the loop relies on that: FaceUp gives no
    // direction, so the picture has to stay at Landscape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        window->resize(c.window);
        frames(2);
        const QMargins outer = panel->layout()->contentsMargins();
        const int room = panel->width() - outer.left() - outer.right();
        EXPECT_EQ(panel->width(), canvas->width());
        // Together the two bounds fix the width where space is short: with a room of 700 and a
        // line of 900, the box must be exactly 700 wide.
        EXPECT_GE(box->width(), std::min(room, line));
        EXPECT_LE(box->width(), room);
        EXPECT_LT(column->width(), box->width());
        EXPECT_EQ(window->folderBackground().Shown(), c.picture);
        const QSize picture = window->folderImage()->pixmap().size();
        EXPECT_EQ(picture.height() > picture.width(), c.picture == FlipFolderBackground::Portrait);
        EXPECT_EQ(window->folderImage()->geometry(), window->screenArea()->rect());
    }
    // Lying flat keeps the picture of the way it was held last.
    window->orientation().setSensorReading(DeviceOrientation::FaceUp);
    frames(1);
    EXPECT_EQ(window->folderBackground().Shown(), FlipFolderBackground::Landscape);
}

TEST_F(GesturesTest, APracticesBackslashNInTheIntroductionAndClosingTextBreaksTheLine) {
    // The doubled backslash puts two characters into the text, a backslash and an n, and not a
    // line break.
    ASSERT_TRUE(window->anamneseScreen().ShowForm(
        request(), questionnaire(), QStringLiteral("Willkommen\\nin der Praxis"),
        QStringLiteral("Vielen Dank\\nIhr Praxisteam"), false));
    window->anamneseScreen().show();
    frames(2);
    const QString intro = window->anamneseScreen().EinfuhrungsTextFeld()->text();
    EXPECT_FALSE(intro.contains(QStringLiteral("\\n")));
    EXPECT_TRUE(intro.contains(QStringLiteral("<br>"))) << intro.toStdString();

    window->anamneseScreen().Abschluss().panel->show();
    frames(1);
    const QString closing = window->anamneseScreen().AbschlussTextFeld()->text();
    EXPECT_FALSE(closing.contains(QStringLiteral("\\n")));
    EXPECT_TRUE(closing.contains(QStringLiteral("<br>"))) << closing.toStdString();
}
