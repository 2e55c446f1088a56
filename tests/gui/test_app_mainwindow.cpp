#include "app/firstframenote.h"
#include "app/mainwindow.h"
#include "app/practicepresentation.h"

#include "link/esconnect.h"
#include "link/login.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/frameloop.h"
#include "platform/settingsstore.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/elements/templateregistry.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/linkview/indicatorwidget.h"
#include "screens/linkview/linkcolors.h"
#include "screens/options/optionpassword.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"
#include "support/tempdir.h"
#include "support/undocheck.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class MainWindowTest : public TempDirTest {
protected:
    // The base class goes first because path() is used below. The German override comes before the
    // window: a window takes its texts in the language in force when it is built, and the tests
    // compare those texts literally.
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        openWindow(MainWindow::Config{path(), false});
    }

    // The window goes first, so that it never outlives the language override it was built under.
    void TearDown() override {
        window.reset();
        language.reset();
    }

    // The explicit reset destroys the old window before the new one is built; assigning alone
    // would keep both alive for a moment, on the same folder and with two overlays behind one
    // static Instance().
    void openWindow(const MainWindow::Config& config) {
        window.reset();
        window = std::make_unique<MainWindow>(config);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The result is in the window's coordinates, which is what window->childAt() expects; the
    // widget's own centre would point somewhere else as soon as the widget is not at the window's
    // origin.
    QPoint centreOf(QWidget* widget) {
        return widget->mapTo(window.get(), widget->rect().center());
    }

    AppRegistry registry;
    // Optional so that a test can replace it: emplace() destroys the old override before it makes
    // the next. It stands after the registry it refers to and is therefore destroyed before it.
    std::optional<DeviceLocaleOverride> language;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

// The overlay's first text comes from the link half a second after start-up; no greeting
// appears before anyone could tap it.
TEST_F(MainWindowTest, TheOverlayIsClosedAtStartAndOpensOverTheWholeScreen) {
    FortschrittAnzeige& overlay = window->overlay();
    EXPECT_EQ(FortschrittAnzeige::Instance(), &overlay);
    EXPECT_FALSE(overlay.IsOpen());
    // The second argument decides whether the OK button shows: with true it is visible here, with
    // false it stays hidden in TheOverlayFollowsTheWindowSize.
    overlay.SetText(QStringLiteral("Bitte warten..."), true);
    ASSERT_TRUE(overlay.IsOpen());
    EXPECT_TRUE(overlay.messageText()->isVisible());
    // The panel's geometry is relative to its parent, so it equals this rectangle only if it
    // starts at 0,0 and has the full size of the central widget.
    EXPECT_EQ(overlay.panel()->geometry(), window->centralWidget()->rect());

    // A tap anywhere on the screen lands on the overlay, not on the screen below it.
    QWidget* hit = window->childAt(centreOf(window->screenArea()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(overlay.panel() == hit || overlay.panel()->isAncestorOf(hit));

    HandlerButton* ok = overlay.GetButton();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_GE(ok->height(), 64);
    EXPECT_GE(ok->width(), 64);
    EXPECT_EQ(window->childAt(centreOf(ok)), ok);
}

TEST_F(MainWindowTest, TheOverlayDimsTheScreenAndItsBoxIsCentred) {
    window->overlay().SetText(QStringLiteral("Bitte warten..."), true);
    const QImage image = window->grab().toImage();
    // A point near the bottom right corner lies outside the centred box, on the dimmed part.
    // Lightness is the mean of the largest and smallest channel, here (245 + 238) / 2, about 241,
    // and the corner must be darker than that.
    const QColor corner = image.pixelColor(image.width() - 5, image.height() - 5);
    EXPECT_LT(corner.lightness(), QColor(0xee, 0xf2, 0xf5).lightness());

    const QWidget* box = window->overlay().messageText()->parentWidget();
    const QPoint boxCentre = box->mapTo(window.get(), box->rect().center());
    const QPoint screenCentre = window->centralWidget()->geometry().center();
    // Two pixels of tolerance absorb the rounding when odd and even sizes are centred in each
    // other.
    EXPECT_NEAR(boxCentre.x(), screenCentre.x(), 2);
    EXPECT_NEAR(boxCentre.y(), screenCentre.y(), 2);
    EXPECT_EQ(image.pixelColor(window->mapFromGlobal(box->mapToGlobal(QPoint(20, 20)))),
              QColor(Qt::white));
}

TEST_F(MainWindowTest, ATapOnOkClosesTheOverlayAndTheScreenIsFree) {
    FortschrittAnzeige& overlay = window->overlay();
    overlay.SetText(QStringLiteral("Bitte warten..."), true);
    QTest::mouseClick(overlay.GetButton(), Qt::LeftButton);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(overlay.panel()->isVisible());
    // IsOpen() alone would not show a panel left lying over the screen, so the topmost widget is
    // asked for as well.
    QWidget* hit = window->childAt(centreOf(window->screenArea()));
    EXPECT_TRUE(hit == window->screenArea() || window->screenArea()->isAncestorOf(hit));
}

TEST_F(MainWindowTest, TheOverlayFollowsTheWindowSize) {
    window->resize(800, 1280);
    // Delivers the pending resize and layout events. The overlay is still closed here: its panel
    // has to follow the window even then, or it would open at the old size.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->overlay().panel()->geometry(), window->centralWidget()->rect());
    window->overlay().SetText(QStringLiteral("Bitte warten..."), false);
    EXPECT_FALSE(window->overlay().GetButton()->isVisible());
}

TEST_F(MainWindowTest, RegistersThePackagedTemplatesAtStartUp) {
    const TemplateRegistry& templates = window->templateRegistry();
    EXPECT_TRUE(templates.contains(QStringLiteral("Classic Page")));
    // The caller owns the created widget, hence the unique_ptr.
    std::unique_ptr<QWidget> page(templates.create(QStringLiteral("Classic Page")));
    EXPECT_NE(page, nullptr);
}

TEST_F(MainWindowTest, TheHeaderBarCarriesTheConnectionIndicatorAndTheScreenTheLoginScreen) {
    IndicatorWidget& indicator = window->connectionIndicator();
    EXPECT_EQ(indicator.objectName(), "Verbindung");
    EXPECT_EQ(indicator.parentWidget()->objectName(), "Kopfzeile");
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_TRUE(LinkColors::same(indicator.color(), LinkColors::white()));

    LoginScreen& panel = window->loginScreen();
    EXPECT_TRUE(window->screenArea()->isAncestorOf(&panel));
    EXPECT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Login);
    EXPECT_EQ(window->screenFlow().elements().loginFensterText->text(), "Anmelden");
    EXPECT_FALSE(window->screenFlow().elements().zurueckButton->isVisible());
    EXPECT_EQ(panel.mandantDropDown()->objectName(), "Prax Auswahl");
    panel.mandantDropDown()->addItem(QStringLiteral("1 - Zahnarztpraxis"));
    // The list is prepared once the first frame's events are through.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents();
    EXPECT_GE(panel.mandantDropDown()->view()->sizeHintForRow(0), 48) << "rows a finger can hit";
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.loginPwInputField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(panel.loginNameInputField()->echoMode(), QLineEdit::Normal);

    // Labels in the text table's words, each next to the field it names.
    const struct {
        QWidget* field;
        const char* label;
    } fields[] = {{panel.mandantDropDown(), "Mandant"},
                  {panel.loginNameInputField(), "Benutzername"},
                  {panel.loginPwInputField(), "Passwort"}};
    for (const auto& [field, label] : fields) {
        SCOPED_TRACE(label);
        const QLabel* named = nullptr;
        for (const QLabel* candidate : panel.findChildren<QLabel*>())
            if (candidate->buddy() == field)
                named = candidate;
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->text(), label);
        EXPECT_TRUE(named->isVisible());
        EXPECT_TRUE(field->isVisible());
        EXPECT_GE(field->height(), 64);
        EXPECT_GE(field->width(), 400);
        // Nothing covers it: a tap reaches the field.
        EXPECT_EQ(window->childAt(centreOf(field)), field);
    }
    QPushButton* login = panel.loginButton();
    EXPECT_EQ(login->text(), "Anmelden");
    EXPECT_GE(login->height(), 64);
    EXPECT_EQ(window->childAt(centreOf(login)), login);
}

TEST_F(MainWindowTest, BeforeASessionIsOpenTheLoginSendsNothingAndTheStatusSaysSo) {
    LoginScreen& panel = window->loginScreen();
    EXPECT_EQ(panel.statusText()->text(), "Noch keine Verbindung zur Praxis.");
    EXPECT_FALSE(panel.loginButton()->isEnabled());
    QTest::keyClicks(panel.loginNameInputField(), "empfang");
    QTest::keyClicks(panel.loginPwInputField(), "demo");
    QTest::keyClick(panel.loginPwInputField(), Qt::Key_Return);
    QTest::mouseClick(panel.loginButton(), Qt::LeftButton);
    window->frameLoop().runFrames(1);
    EXPECT_FALSE(window->overlay().IsOpen());
    EXPECT_FALSE(window->link().Login().GetLoggedIn());
    EXPECT_FALSE(Global::Settings().Has("SelectedMandant"));
}

// What staff typed for a login or a search is gone from the fields when the app returns to the
// login screen (or refuses a login): not even with a field shown plainly could an undo bring
// it back, a password included.
TEST_F(MainWindowTest, BackAtTheLoginScreenNothingTypedStaysInTheFieldsToBringBack) {
    LoginScreen& panel = window->loginScreen();
    QLineEdit* number = window->screenFlow().elements().inputField;
    QTest::keyClicks(panel.loginNameInputField(), "empfang");
    QTest::keyClicks(panel.loginPwInputField(), "demo");
    QTest::keyClicks(number, "1003");
    window->manageLogin().ShowLoginScreen();
    for (QLineEdit* field : {panel.loginNameInputField(), panel.loginPwInputField(), number}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_TRUE(NothingToUndo(field));
    }
    QTest::keyClicks(panel.loginPwInputField(), "falsch");
    panel.LoginRefused();
    EXPECT_TRUE(panel.loginPwInputField()->text().isEmpty());
    EXPECT_TRUE(NothingToUndo(panel.loginPwInputField()));
}

TEST_F(MainWindowTest, WithoutAClientNumberTheLinkAsksForOneHalfASecondAfterStartUp) {
    FortschrittAnzeige& overlay = window->overlay();
    window->frameLoop().advance(0.4);
    EXPECT_FALSE(overlay.IsOpen());
    window->frameLoop().advance(0.2);
    ASSERT_TRUE(overlay.IsOpen());
    EXPECT_EQ(overlay.messageText()->text(),
              "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein.");
    EXPECT_TRUE(overlay.GetButton()->isVisible());
    QTest::mouseClick(overlay.GetButton(), Qt::LeftButton);
    EXPECT_FALSE(overlay.IsOpen());
    // The link's start-up writes its layout defaults.
    EXPECT_EQ(Global::Settings().Get("schriftgroesse"), "40");
    EXPECT_EQ(Global::Settings().Get("ansicht"), "klassisch");
}

TEST_F(MainWindowTest, AClientNumberGivenAtStartIsStoredAsTheOptionsWouldStoreIt) {
    MainWindow::Config config{path(), false};
    config.clientNumber = QStringLiteral("93000001");
    openWindow(config);
    EXPECT_EQ(Global::GetTrelvoID(), "93000001");
    // With the window gone, a separate store reads the number from the file, which shows that it
    // was written to disk and not just held by the running app.
    window.reset();
    const SettingsStore stored(path("settings.ini"));
    EXPECT_EQ(stored.get("trelvoid"), "93000001");

    // Without one, the number stored before stays.
    openWindow(MainWindow::Config{path(), false});
    EXPECT_EQ(Global::GetTrelvoID(), "93000001");
}

TEST_F(MainWindowTest, TheScreenSpeaksTheDeviceLanguageThroughTheTextTable) {
    // Replaces the German override from SetUp; the window opened there keeps its German texts, so
    // a new one is built.
    language.emplace(registry, QStringLiteral("en"));
    openWindow(MainWindow::Config{path(), false});
    EXPECT_FALSE(window->overlay().IsOpen());
    LoginScreen& panel = window->loginScreen();
    EXPECT_EQ(window->screenFlow().elements().loginFensterText->text(), "Log in");
    EXPECT_EQ(panel.statusText()->text(), "Not connected to the practice yet.");
    EXPECT_EQ(panel.loginButton()->text(), "Log in");
    // One step of 0.6 s passes the half second after which the link asks for its number.
    window->frameLoop().advance(0.6);
    EXPECT_EQ(window->overlay().messageText()->text(),
              "No Trelvo client number was found. Please enter your number.");
}

// The first frame needs the login screen only; the form screen and the options come right
// after it, without anyone asking for them.
TEST_F(MainWindowTest, TheFormScreenAndTheOptionsFollowTheLoginScreensFirstFrameByThemselves) {
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    // Looked up by name: the window's own accessors would complete it at once.
    EXPECT_EQ(window->findChild<AnamneseScreen*>(), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Optionen")), nullptr);
    ASSERT_NE(window->findChild<LoginScreen*>(), nullptr);

    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<AnamneseScreen*>(); }, 5000));
    AnamneseScreen* form = window->findChild<AnamneseScreen*>();
    EXPECT_TRUE(form->isHidden());
    EXPECT_TRUE(window->screenArea()->isAncestorOf(form));
    EXPECT_EQ(&window->anamneseScreen(), form);
    EXPECT_TRUE(window->loginScreen().isVisible());
    EXPECT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Login);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Optionen")),
              window->practice().optionsForm().panel);
    EXPECT_TRUE(window->practice().passwordWindows().layer->isHidden());
    EXPECT_FALSE(window->practice().options().IsOpen());
}

// What the first frame shows is the login screen as the whole window shows it.
TEST_F(MainWindowTest, TheFirstFrameLooksAsTheLoginScreenOfTheWholeWindow) {
    // A steady text cursor, as the app has it: the focused name field looks the same twice.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    auto* note = window->findChild<FirstFrameNote*>();
    ASSERT_NE(note, nullptr);
    // The screen's copy of the window, as it was handed over; nothing painted since.
    const auto frame = [this] {
        return window->QWidget::screen()->grabWindow(window->winId()).toImage();
    };
    QImage first;
    QObject::connect(note, &FirstFrameNote::noted, [&] { first = frame(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isNull(); }, 5000));
    ASSERT_NE(window->findChild<AnamneseScreen*>(), nullptr);
    QTest::qWait(100);
    const QImage whole = frame();
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
    ASSERT_EQ(first.size(), whole.size());
    EXPECT_TRUE(first == whole);
}

// A tap that comes before the first frame finds the options button as any later one does.
TEST_F(MainWindowTest, ATapOnTheOptionsButtonBeforeTheFirstFrameAsksForTheNewPassword) {
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("OptionsButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(window->findChild<AnamneseScreen*>(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_NE(window->findChild<AnamneseScreen*>(), nullptr);
    EXPECT_TRUE(
        window->practice().optionPassword().CheckForActive(OptionPassword::createAppPassword));
    EXPECT_FALSE(window->practice().passwordWindows().layer->isHidden());
}

// Keys typed before the first frame land in the login screen's field, with the rest of the
// window in place behind it.
TEST_F(MainWindowTest, TypingBeforeTheFirstFrameFillsTheLoginNameAndCompletesTheWindow) {
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    auto* login = window->findChild<LoginScreen*>();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(window->findChild<AnamneseScreen*>(), nullptr);
    QTest::keyClicks(login->loginNameInputField(), "empfang");
    EXPECT_NE(window->findChild<AnamneseScreen*>(), nullptr);
    EXPECT_EQ(login->loginNameInputField()->text(), "empfang");
    EXPECT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Login);
}

// The parts built after the first frame speak the device language as the login screen does,
// and the login screen's texts are not looked up a second time.
TEST_F(MainWindowTest, ThePartsBuiltAfterTheFirstFrameSpeakTheDeviceLanguage) {
    language.emplace(registry, QStringLiteral("en"));
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<AnamneseScreen*>(); }, 5000));
    QStringList optionTexts;
    for (const QLabel* label : window->practice().optionsForm().panel->findChildren<QLabel*>())
        optionTexts << label->text();
    EXPECT_TRUE(optionTexts.contains("Practice settings")) << optionTexts.join('|').toStdString();
    EXPECT_FALSE(optionTexts.contains("Einstellungen der Praxis"));
    EXPECT_EQ(window->screenFlow().elements().loginFensterText->text(), "Log in");
    EXPECT_EQ(window->loginScreen().loginButton()->text(), "Log in");
}

// A window closed before its first frame (the kiosk session ending at once) goes with only its
// login screen built, and the next window starts as the first did.
TEST_F(MainWindowTest, AWindowGoneBeforeItsFirstFrameLeavesTheNextOneWhole) {
    window.reset();
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    window->show();
    ASSERT_EQ(window->findChild<AnamneseScreen*>(), nullptr);
    window.reset();
    QCoreApplication::processEvents();

    openWindow(MainWindow::Config{path(), false});
    EXPECT_EQ(window->manageLogin().CurrentScreen(), ManageLogin::Screen::Login);
    EXPECT_NE(window->findChild<AnamneseScreen*>(), nullptr);
    window->frameLoop().advance(0.6);
    EXPECT_EQ(window->overlay().messageText()->text(),
              "Es wurde keine Trelvo-Client Nr. gefunden. Bitte geben Sie ihre Nummer ein.");
}

// A practice colour adopted before is on the login screen from its first frame: the window is
// whole before it is shown.
TEST_F(MainWindowTest, AColouredPracticeHasTheWholeWindowBeforeTheFirstFrame) {
    window.reset();
    {
        SettingsStore settings(path("settings.ini"));
        settings.set(SettingsKeys::praxColor, QStringLiteral("#3a5f2e"));
        settings.set(SettingsKeys::farbuebernahme, QStringLiteral("true"));
        settings.set(SettingsKeys::uiColored, QStringLiteral("true"));
    }
    window = std::make_unique<MainWindow>(MainWindow::Config{path(), false});
    EXPECT_NE(window->findChild<AnamneseScreen*>(), nullptr);
}
