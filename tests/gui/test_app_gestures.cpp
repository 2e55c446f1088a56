#include "app/mainwindow.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "engine/loadui.h"
#include "engine/windowmodule.h"
#include "link/esconnect.h"
#include "link/formrequest.h"
#include "link/questionnaireload.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/json.h"
#include "platform/ui/orientationwatch.h"
#include "screens/anamnesescreen.h"
#include "screens/controlme.h"
#include "screens/flipfolderbackground.h"
#include "screens/formzoom.h"
#include "screens/managelogin.h"
#include "screens/openoptions.h"
#include "screens/pinchzoom.h"
#include "screens/seitenanzahlanzeige.h"
#include "support/tempdir.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class GesturesTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        language.reset();
    }

    static QuestionnaireLoad fixture() {
        QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/full.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QuestionnaireLoad::Prepare(
            nlohmann::ordered_json::parse(file.readAll().toStdString()), true, false);
    }
    static FormRequest request() {
        FormRequest asked;
        asked.patient.id = QStringLiteral("4711");
        asked.patientName = QStringLiteral("Erika Mustermann");
        asked.lfdfragebogen = QStringLiteral("1");
        return asked;
    }

    // The questionnaire's answer as the link hands it to the screens.
    void openForm() {
        emit window->link().questionnaireArrived(request(), fixture());
        form().ensureComplete();
        frames(3);
        ASSERT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Form);
        ASSERT_EQ(zoom().Page(), window->anamneseScreen().PageScroll()->widget());
    }

    // Without a practice to reach, the link reports its connection attempts in the overlay,
    // which would lie over the form; it is no part of these tests.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            QApplication::processEvents();
            window->frameLoop().runFrames(1);
            if (window->overlay().IsOpen())
                window->overlay().CloseFortschrittText();
        }
    }
    void settle() {
        for (int i = 0; i < 300 && zoom().Zoom().HasFrameStep(); ++i)
            frames(1);
        ASSERT_FALSE(zoom().Zoom().HasFrameStep());
    }

    LoadUI& form() { return window->anamneseScreen().loadUI(); }
    FormZoom& zoom() { return window->formZoom(); }
    QWidget* viewport() { return window->anamneseScreen().PageScroll()->viewport(); }
    QWidget* page() { return window->anamneseScreen().PageScroll()->widget(); }

    // The Ja/Nein questions of the page shown, in document order.
    QList<WindowModule*> yesNoOnPage() {
        QList<WindowModule*> found;
        const QuestionnaireLoad load = fixture();
        for (const auto& entry : load.document["result"]) {
            const QString number =
                QString::fromStdString(entry.value("lfdfragebogenentry", std::string()));
            WindowModule* module = form().FindModule(number);
            if (module && module->ja() && module->ja()->isVisible() &&
                page()->isAncestorOf(module->ja()))
                found.append(module);
        }
        return found;
    }

    // Touches go to the window, as the screen delivers them; points are given in the
    // viewport's pixels.
    QTest::QTouchEventWidgetSequence touches() {
        return QTest::touchEvent(window.get(), touchScreen.get());
    }
    QPoint w(QPoint inViewport) { return viewport()->mapTo(window.get(), inViewport); }

    QPoint inViewport(QWidget* widget) {
        return widget->mapTo(viewport(), widget->rect().center());
    }

    // To whatever the window shows at that point, as the window system would.
    void wheel(QPoint at, int angle) {
        QWidget* target = window->childAt(w(at));
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(window.get(), QPointF(w(at)));
        QWheelEvent event(local, viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(++wheelTime);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    }

    // Where a point of the page's design coordinates is shown now, in viewport pixels.
    QPointF shownAt(QPointF design) {
        return viewport()->mapFromGlobal(page()->mapToGlobal(design * zoom().Zoom().Scale()));
    }
    QPointF designAt(QPoint shown) {
        return page()->mapFromGlobal(viewport()->mapToGlobal(shown)) / zoom().Zoom().Scale();
    }

    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QPointingDevice> touchScreen{QTest::createTouchDevice()};
    quint64 wheelTime = 0;
};

}  // namespace

// Form fonts are set in pixels or in points.
qreal fontSize(const QWidget* widget) {
    const QFont font = widget->font();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

// What the pages hold and show, to tell that zooming changed none of it.
QList<int> dropdownValues(QWidget* page) {
    QList<int> values;
    for (QComboBox* dropdown : page->findChildren<QComboBox*>())
        values.append(dropdown->currentIndex());
    return values;
}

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
    const QPointF designPoint = designAt(mouse);
    wheel(mouse, 360);
    frames(1);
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
    ASSERT_EQ(viewport()->childAt(first), questions[0]->ja());
    EXPECT_FALSE(questions[0]->ja()->isChecked());
    EXPECT_EQ(form().CollectAnswers(), answers);
    EXPECT_EQ(window->patientRound().Anzeige().CurrentPage(), 1) << "a pinch turns no page";

    // Further out to three times.
    touches().press(0, w(first)).press(1, w(second));
    frames(1);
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
    ASSERT_TRUE(viewport()->rect().contains(tap));
    EXPECT_EQ(window->childAt(w(tap)), ja);
    touches().press(0, w(tap));
    frames(1);
    touches().release(0, w(tap));
    frames(2);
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
        const QPointer<QLabel> watched(text);
        c.leave();
        frames(2);
        EXPECT_DOUBLE_EQ(zoom().Zoom().Scale(), 1.0);
        EXPECT_DOUBLE_EQ(zoom().Zoom().CurrentZoom(), 1.0);
        if (watched)
            EXPECT_DOUBLE_EQ(fontSize(watched), designFont);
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

TEST_F(GesturesTest, TurningTheTabletSetsTheIntroColumnAndTheFolderPicture) {
    QWidget* canvas = window->centralWidget();
    ASSERT_EQ(canvas->objectName(), QStringLiteral("Canvas"));
    QLabel* column = window->anamneseScreen().EinfuhrungsTextFeld();
    const struct {
        QSize window;
        int picture;
    } cases[] = {
        {{800, 1280}, FlipFolderBackground::Portrait},
        {{1280, 800}, FlipFolderBackground::Landscape},
        {{1600, 2560}, FlipFolderBackground::Portrait},
        {{2560, 1600}, FlipFolderBackground::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width());
        window->resize(c.window);
        frames(2);
        EXPECT_EQ(column->width(), canvas->width() / 2 - 25);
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
    ASSERT_TRUE(window->anamneseScreen().ShowForm(
        request(), fixture(), QStringLiteral("Willkommen\\nin der Praxis"),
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
