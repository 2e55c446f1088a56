/*
 * Plays the patient's part of a round in the main window: opens a questionnaire, pages through it,
 * answers, signs and sends, then reads what the simulated practice stored. Opening a form builds
 * on the login and search steps of the base fixture, and the window must already be open.
 * Answering works only on the page shown, so goToPage() comes before answerYes() or answerText().
 * Actions go through the widgets as clicks, keys and mouse drags, while stored results are read
 * directly from the simulator's database.
 */
#include "integration/patientroundfixture.h"

#include "app/patientround.h"
#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Submissions with ids up to this one belong to the seed; submissions() leaves them out, so the
// first it can return has id 7.
constexpr qint64 kSeededSubmissions = 6;
// Entry numbers are padded with spaces to three characters and are compared as they stand. A
// `leftOut` of "3" would match nothing; it has to be "  3".
const char* const kMandatory[] = {"  1", "  3", "  8", " 11", " 41"};
}  // namespace

void PatientSide::openForm(const QString& patNr, const QString& questionnaire, int tenant) {
    // The tenant list fills while the event loop runs. Choosing an index before it has entries
    // would have no effect, so this waits for at least two.
    ASSERT_TRUE(runUntil([this] { return window->loginScreen().mandantDropDown()->count() > 1; }));
    window->loginScreen().mandantDropDown()->setCurrentIndex(tenant);
    logIn();
    search(patNr);
    ASSERT_TRUE(runUntil([this] { return screen() == ManageLogin::Screen::PatientChoice; }));
    clickPatient(patNr);
    // Either selection screen will do: which one appears depends on the patient, and both offer
    // the questionnaire buttons tapped next.
    ASSERT_TRUE(runUntil([this] {
        return screen() == ManageLogin::Screen::Selection ||
               screen() == ManageLogin::Screen::SelectionWithAnswers;
    })) << overlayText().toStdString();
    tap(buttonCaptioned(window->manageLogin().Selection().FirstListButtons(), questionnaire));
    ASSERT_TRUE(runUntil([this] {
        return screen() == ManageLogin::Screen::Form && !window->overlay().IsOpen();
    })) << overlayText().toStdString();
    // The modules the builder placed on the page already shown appear when Qt's event loop
    // next runs (a layout shows a widget added to a visible parent from there); in the app it
    // runs at once, here the taps would come first.
    QCoreApplication::processEvents();
    QWidget* intro = window->anamneseScreen().EinfuehrungsText();
    // The introduction lies over the pages and is not always shown. It is closed here so that the
    // caller starts on the form itself.
    if (intro->isVisible())
        tap(intro->findChild<QAbstractButton*>(QStringLiteral("einfuehrungWeiter")));
}

LoadUI& PatientSide::form() {
    return window->anamneseScreen().loadUI();
}

SeitenAnzahlAnzeige& PatientSide::pages() {
    return window->patientRound().Anzeige();
}

int PatientSide::page() {
    return pages().CurrentPage();
}

void PatientSide::answerYes(const QString& entry) {
    const int on = form().PageOfEntry(entry);
    // Fails early with the entry's name when the test is on the wrong page, rather than later on a
    // button that is not visible.
    ASSERT_EQ(page(), on) << "entry " << entry.toStdString() << " is on another page";
    WindowModule* module = form().FindModule(entry);
    ASSERT_NE(module, nullptr);
    // A module without a Ja button is answered through its toggle instead.
    tap(module->ja() ? module->ja() : module->toggle.data());
}

void PatientSide::answerText(const QString& entry, const QString& text) {
    ASSERT_EQ(page(), form().PageOfEntry(entry));
    WindowModule* module = form().FindModule(entry);
    ASSERT_TRUE(module && module->field);
    tap(module->field);
    type(module->field, text);
}

void PatientSide::forward() {
    tap(window->anamneseScreen().Navigation().forward);
}

void PatientSide::back() {
    tap(window->anamneseScreen().Navigation().back);
}

void PatientSide::swipe(int dx) {
    QWidget* area = window->anamneseScreen().PageScroll()->viewport();
    // The drag is centred on the page. With a width of 1000 and dx = -200 it starts at x 600,
    // passes 550, 500 and 450, and ends at 400. The height stays at 40, so the movement is purely
    // horizontal.
    const QPoint from(area->width() / 2 - dx / 2, 40);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
        window->frameLoop().runFrames(1);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + QPoint(dx * step / 4, 0), Qt::LeftButton);
    // The last argument holds the buttons still down after the event, so a release passes none.
    send(QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
    window->frameLoop().runFrames(2);
}

void PatientSide::goToPage(int target) {
    // At most 20 taps in each direction, so an arrow that does not turn the page cannot loop for
    // ever. Arrival is not checked here; answerYes() and answerText() check the page themselves.
    for (int i = 0; i < 20 && page() < target; ++i)
        forward();
    for (int i = 0; i < 20 && page() > target; ++i)
        back();
}

void PatientSide::goToLastPage() {
    for (int i = 0; i < 20 && page() < pages().GetSeiteanzahl(); ++i)
        forward();
}

void PatientSide::answerMandatory(const QString& leftOut) {
    for (const char* entry : kMandatory) {
        const QString number = QString::fromLatin1(entry);
        if (number == leftOut)
            continue;
        goToPage(form().PageOfEntry(number));
        WindowModule* module = form().FindModule(number);
        ASSERT_NE(module, nullptr) << number.toStdString();
        // A module with a text field gets a text, any other a yes. Pages are looked up per entry,
        // so the form may spread the entries over its pages as it likes.
        if (module->field)
            answerText(number, QStringLiteral("Dr. Hausarzt"));
        else
            answerYes(number);
    }
}

void PatientSide::pressSend() {
    tap(window->anamneseScreen().Navigation().send);
}

void PatientSide::signOnPad(const QString& screenshot) {
    SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
    ASSERT_TRUE(runUntil([&] { return bridge.pad() && bridge.pad()->isVisible(); }, 5));
    // The tablet's screen, as the pad fills it there.
    bridge.pad()->resize(1280, 800);
    // Lets the resize reach the canvas before its rectangle is read; the strokes are placed
    // relative to that size.
    QCoreApplication::processEvents();
    SignatureCanvas* canvas = bridge.pad()->canvas();
    const QRect box = canvas->rect().adjusted(40, 40, -40, -40);
    QTest::mousePress(canvas, Qt::LeftButton, {}, box.topLeft() + QPoint(10, box.height() / 2));
    // Draws a zigzag around the middle line. At x 10 the quotient x / 12 is 0, so y is 30 above
    // the middle; at 22 it is 1, so 30 below; at 34 above again.
    for (int x = 10; x < box.width() - 10; x += 12) {
        const int y = box.height() / 2 + ((x / 12) % 2 ? 30 : -30);
        QTest::mouseMove(canvas, box.topLeft() + QPoint(x, y));
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, box.topRight() + QPoint(-10, box.height() / 2));
    const QString dir = qEnvironmentVariable("ANAMNESE_SCREENSHOT_DIR");
    // The picture is taken before the done button is tapped, while the pad is still open with its
    // strokes.
    if (!screenshot.isEmpty() && !dir.isEmpty())
        bridge.pad()->grab().save(QDir(dir).filePath(screenshot + QStringLiteral(".png")));
    tap(bridge.pad()->doneButton());
}

QStringList PatientSide::widgetTexts() const {
    QStringList texts;
    // findChildren() also returns hidden widgets, so a text found here need not be on screen. The
    // list is grouped by widget type, not by position.
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (const QLineEdit* field : window->findChildren<QLineEdit*>())
        texts << field->text();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}

void PatientSide::setSignatureSetting(bool on) {
    Global::Settings().Set(SettingsKeys::signature,
                           on ? QStringLiteral("true") : QStringLiteral("false"));
}

QList<SubmissionRow> PatientSide::submissions() {
    QList<SubmissionRow> rows;
    auto db = SimDatabase::open(sim.databasePath(), QString());
    // EXPECT is used because ASSERT cannot leave a function that returns a value. If the database
    // does not open, the test is marked as failed and gets an empty list.
    EXPECT_TRUE(db.isOk()) << db.error().toStdString();
    if (db)
        for (const SubmissionRow& row : db.value()->submissions())
            if (row.id > kSeededSubmissions)
                rows.append(row);
    return rows;
}

QList<SendAttemptRow> PatientSide::attempts() {
    // Opens the database anew on each call, so the result reflects what is stored at that moment.
    // Unlike submissions(), it returns the rows unfiltered.
    auto db = SimDatabase::open(sim.databasePath(), QString());
    EXPECT_TRUE(db.isOk()) << db.error().toStdString();
    return db ? db.value()->sendAttempts() : QList<SendAttemptRow>();
}
