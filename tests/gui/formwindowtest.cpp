/*
 * Runs the real main window on a test's temporary folder, hands it a questionnaire through the
 * link's own signal and sends it touch and wheel input. A test calls openWindow first and
 * receiveForm next, since the page, zoom and input helpers work on what those two left on the
 * screen. Time moves on through frames, which advances Qt's events and the app's frame loop
 * together. Points are converted between design, page, viewport and window coordinates on the way.
 */
#include "formwindowtest.h"

#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "link/esconnect.h"
#include "platform/frameloop.h"
#include "platform/ui/touch/pinchzoom.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/formzoom.h"
#include "screens/staffflow/managelogin.h"

#include "mainwindowviews.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QWheelEvent>

void FormWindowTest::SetUp() {
    TempDirTest::SetUp();
    // The override stands before openWindow can build a window, so the window finds German from
    // its start.
    language.emplace(registry, QStringLiteral("de"));
}

void FormWindowTest::TearDown() {
    // The window goes first, while the language override it was built under still stands.
    window.reset();
    language.reset();
}

void FormWindowTest::openWindow(bool druck) {
    // The old window is destroyed before the settings change and the next one is built, so two
    // windows never work on the folder at once.
    window.reset();
    if (druck)
        mainwindowviews::SelectPrintLayout(path());
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    // A fatal assertion leaves only this helper; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

nlohmann::ordered_json FormWindowTest::questionnaireDocument() {
    const nlohmann::ordered_json document = mainwindowviews::FullQuestionnaire();
    // An unreadable file yields an empty document, broken JSON a discarded one. ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_FALSE(document.is_discarded() || document.empty()) << "no questionnaire to build";
    return document;
}

QuestionnaireLoad FormWindowTest::questionnaire(bool druck) {
    // The flag is handed on inverted: `druck` true gives Prepare false. It should match the value
    // given to openWindow.
    return QuestionnaireLoad::Prepare(questionnaireDocument(), !druck, false);
}

FormRequest FormWindowTest::request() {
    FormRequest asked;
    asked.patient.id = QStringLiteral("4711");
    asked.patientName = QStringLiteral("Erika Mustermann");
    asked.lfdfragebogen = QStringLiteral("1");
    return asked;
}

void FormWindowTest::receiveForm(const FormRequest& asked, const QuestionnaireLoad& load) {
    // As a questionnaire without practice texts arrives: the form shows none.
    receiveForm(asked, load, PracticeTexts{});
}

void FormWindowTest::receiveForm(const FormRequest& asked, const QuestionnaireLoad& load,
                                 const PracticeTexts& texts) {
    // Emitting the signal here stands in for the practice's answer, so the app's own connections
    // carry the form to the screen.
    emit window->link().questionnaireArrived(asked, load, texts);
    form().form().ensureComplete();
    frames(3);
    ASSERT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Form);
}

void FormWindowTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The overlay is closed in every turn, not once at the end, because a later turn can open
        // it again.
        QApplication::processEvents();
        window->frameLoop().runFrames(1);
        if (window->overlay().IsOpen())
            window->overlay().CloseFortschrittText();
    }
}

LoadUI& FormWindowTest::form() {
    return window->anamneseScreen().loadUI();
}

QScrollArea* FormWindowTest::pageScroll() {
    return window->anamneseScreen().PageScroll();
}

QWidget* FormWindowTest::viewport() {
    return pageScroll()->viewport();
}

QWidget* FormWindowTest::page() {
    return pageScroll()->widget();
}

QList<WindowModule*> FormWindowTest::yesNoOnPage() {
    QList<WindowModule*> found;
    const QuestionnaireLoad load = questionnaire();
    // Walking the document instead of the widgets gives the questionnaire's order. Entries without
    // a module or without a Ja button are passed over, as are those whose button is hidden or
    // outside the shown page.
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

QTest::QTouchEventWidgetSequence FormWindowTest::touches() {
    // One device is created on first use and kept, so that a press and its later release come from
    // the same screen.
    if (!touchScreen)
        touchScreen.reset(QTest::createTouchDevice());
    return QTest::touchEvent(window.get(), touchScreen.get());
}

QPoint FormWindowTest::w(QPoint inViewport) {
    return viewport()->mapTo(window.get(), inViewport);
}

QPoint FormWindowTest::inViewport(QWidget* widget) {
    return widget->mapTo(viewport(), widget->rect().center());
}

void FormWindowTest::tapAt(QPoint at) {
    // The sequence sends its points when it is destroyed, here at the end of the statement, so the
    // press has arrived before the frame runs. Both calls use touch id 0 to be one finger.
    touches().press(0, w(at));
    frames(1);
    touches().release(0, w(at));
    frames(2);
}

void FormWindowTest::wheel(QPoint at, int angle) {
    // childAt finds the innermost visible child, or null outside all of them; notify then passes
    // the event up to the parents if that child ignores it.
    QWidget* target = window->childAt(w(at));
    ASSERT_NE(target, nullptr);
    const QPointF local = target->mapFrom(window.get(), QPointF(w(at)));
    QWheelEvent event(local, viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Each event gets a later time than the one before, as real input has.
    event.setTimestamp(++wheelTime);
    // A hand-made event counts as sent by the application; this marks it as coming from the window
    // system.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

QPointF FormWindowTest::shownAt(QPointF design) {
    const qreal scale = window->formZoom().Zoom().Scale();
    // The way through global coordinates takes in the scroll position: at scale 2 with the page
    // scrolled down by 80, design point (100, 50) is page pixel (200, 100) and is shown at (200,
    // 20).
    return viewport()->mapFromGlobal(page()->mapToGlobal(design * scale));
}

QPointF FormWindowTest::designAt(QPoint shown) {
    const qreal scale = window->formZoom().Zoom().Scale();
    // The same steps backwards: (200, 20) is page pixel (200, 100), and dividing by scale 2 gives
    // (100, 50).
    return page()->mapFromGlobal(viewport()->mapToGlobal(shown)) / scale;
}

qreal FormWindowTest::fontSize(const QWidget* widget) {
    const QFont font = widget->font();
    // pixelSize is -1 for a font set in points. The unit of the result follows the font, so
    // compare only sizes that were set the same way.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}
