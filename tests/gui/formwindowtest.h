#pragma once

// The app's main window on a test's own folder, German, shown offscreen at 1280x800 without a
// practice server behind, with the packaged full questionnaire to build its form from and the
// input a tablet gives it.
//
//   TEST_F(SomeTest, ...) {
//       openWindow();
//       receiveForm(request(), questionnaire());
//       touches().press(0, w(inViewport(button)));
//       frames(1);
//   }
#include "link/formrequest.h"
#include "link/practicetexts.h"
#include "link/questionnaireload.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "support/tempdir.h"

#include <QPoint>
#include <QPointF>
#include <QPointingDevice>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class LoadUI;
class MainWindow;
class QScrollArea;
class QWidget;
class WindowModule;

class FormWindowTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window, as the app starts on what this test's folder holds; the print layout is
    // selected for it first where `druck`.
    void openWindow(bool druck = false);

    // The packaged full questionnaire as the practice sends it, and as the link prepares it
    // for the layout.
    static nlohmann::ordered_json questionnaireDocument();
    static QuestionnaireLoad questionnaire(bool druck = false);
    // Patient 4711, Erika Mustermann, the first questionnaire.
    static FormRequest request();

    // The questionnaire's answer as the link hands it to the screens: the form is built
    // whole and shown.
    void receiveForm(const FormRequest& asked, const QuestionnaireLoad& load);
    // The same with the practice texts the link hands over with it.
    void receiveForm(const FormRequest& asked, const QuestionnaireLoad& load,
                     const PracticeTexts& texts);

    // Without a practice to reach, the link reports its connection attempts in the overlay,
    // which would lie over the form; it is no part of these tests.
    void frames(int count);

    LoadUI& form();
    QScrollArea* pageScroll();
    QWidget* viewport();
    // What the scroll view holds: the classic page shown, or the desk with the paper pages.
    QWidget* page();

    // The questions of the page shown with a visible Ja, in the questionnaire's order.
    QList<WindowModule*> yesNoOnPage();

    // Touches go to the window, as the screen delivers them; points are given in the
    // viewport's pixels.
    QTest::QTouchEventWidgetSequence touches();
    QPoint w(QPoint inViewport);
    QPoint inViewport(QWidget* widget);
    // One finger down and up again at the point, a frame apart.
    void tapAt(QPoint at);

    // To whatever the window shows at that point, as the window system would.
    void wheel(QPoint at, int angle);

    // Where a point of the page's design coordinates is shown now, in viewport pixels, and
    // the reverse.
    QPointF shownAt(QPointF design);
    QPointF designAt(QPoint shown);

    // Form fonts are set in pixels or in points.
    static qreal fontSize(const QWidget* widget);

    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;

private:
    std::unique_ptr<QPointingDevice> touchScreen;
    quint64 wheelTime = 0;
};
