/*
 * Moves a simulated on-screen keyboard under the main window and checks that the field being typed
 * in stays visible above it, and that text fields forbid the keyboard to learn. Setting the fake
 * keyboard's rectangle makes it come or go; the window gets a pointer to it through its
 * configuration. The placement tests put the window at the screen's origin, let events run, and
 * compare the field's global position with that rectangle.
 */
#include "app/mainwindow.h"
#include "app/practicepresentation.h"

#include "mainwindowviews.h"
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "platform/ui/input/inputpanel.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/options/optionpassword.h"
#include "screens/options/staffpasswordprompt.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"
#include "support/fakekeyboard.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

class AppKeyboard : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        language.emplace(registry, QStringLiteral("de"));
        MainWindow::Config config;
        config.dataDir = path();
        config.realClock = false;
        config.keyboard = &keyboard;
        window = std::make_unique<MainWindow>(config);
    }
    void TearDown() override {
        window.reset();
        language.reset();
    }

    // Members are destroyed in reverse order, so the window goes first, before the keyboard it
    // points to and before the language, which in turn was given the registry. TearDown() keeps
    // the same order.
    AppRegistry registry;
    std::optional<DeviceLocaleOverride> language;
    FakeKeyboard keyboard;
    std::unique_ptr<MainWindow> window;
};

QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// One pass over the event queue may post further layout work, so a single call could measure a
// field halfway to its place.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct Field {
    std::string name;
    // Shows the field's screen or window and gives the field back.
    std::function<QLineEdit*(MainWindow&)> show;
};

QLineEdit* passwordWindowField(MainWindow& w, int which, QLineEdit* field) {
    w.practice().optionPassword().SetWindow(which, true, true);
    return field;
}

// The login password needs no step of its own, as a new window starts with the login screen; the
// other entries first open their window or prompt.
const Field fields[] = {
    {"login password", [](MainWindow& w) { return w.loginScreen().loginPwInputField(); }},
    {"options password check",
     [](MainWindow& w) {
         return passwordWindowField(w, OptionPassword::passwordCheck,
                                    w.practice().passwordWindows().appPassword);
     }},
    {"options password repeated",
     [](MainWindow& w) {
         return passwordWindowField(w, OptionPassword::createAppPassword,
                                    w.practice().passwordWindows().passwordRepeat);
     }},
    {"staff password over the form",
     [](MainWindow& w) {
         w.screenFlow().hide();
         w.anamneseScreen().show();
         w.anamneseScreen().PasswordPrompt().Ask(QStringLiteral("Dr. Mustermann"));
         return w.anamneseScreen().PasswordPrompt().passwordField();
     }},
};

struct Screen {
    std::string name;
    QSize size;
    QRect keyboard;
};

const Screen screens[] = {
    {"landscape 1024x600", {1024, 600}, {0, 280, 1024, 320}},
    {"portrait 600x1024", {600, 1024}, {0, 836, 600, 188}},
};

// The main window hands its staff screens, the form and the windows over them to the
// keyboard: the field typed in is never under the keyboard, and all returns when it goes.
TEST_F(AppKeyboard, TheFieldsOfTheScreensAndWindowsStayAboveTheKeyboard) {
    for (const Screen& screen : screens) {
        for (const Field& f : fields) {
            SCOPED_TRACE(f.name + " at " + screen.name);
            // A fresh window for each pair of screen and field, so no password window or prompt
            // from the previous round is still open. The fake keyboard lives on through this, and
            // the empty rectangle set below also clears it for the next round.
            TearDown();
            SetUp();
            window->setGeometry(QRect(QPoint(0, 0), screen.size));
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            QLineEdit* field = f.show(*window);
            settle();
            field->setFocus();
            settle();
            ASSERT_TRUE(field->hasFocus());
            const QRect before = onScreen(field);
            keyboard.set(screen.keyboard);
            settle();
            const QRect typing = onScreen(field);
            // QRect's bottom is the last row inside it: with the keyboard starting at 280, the
            // field may reach down to row 279. The check on the top edge catches a field pushed
            // out of the screen instead.
            EXPECT_LE(typing.bottom(), screen.keyboard.top() - 1) << "at y " << typing.y();
            EXPECT_GE(typing.top(), 0) << "at y " << typing.y();
            keyboard.set(QRect());
            settle();
            EXPECT_EQ(onScreen(field), before);
        }
    }
}

// The keyboard that came up for the login name before the rest of the window was built (and
// with it what follows the keyboard) leaves the field above it all the same.
TEST_F(AppKeyboard, AKeyboardUpBeforeTheWindowIsWholeLeavesTheLoginNameAboveIt) {
    const Screen& screen = screens[0];
    window.reset();
    keyboard.set(screen.keyboard);
    MainWindow::Config config;
    config.dataDir = path();
    config.realClock = false;
    config.keyboard = &keyboard;
    window = std::make_unique<MainWindow>(config);
    window->setGeometry(QRect(QPoint(0, 0), screen.size));
    window->show();
    window->activateWindow();
    // The login screen can be there before the form screen, whose appearance marks the window as
    // complete here. The login name must have gained the focus by itself, as this test never sets
    // it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChild<AnamneseScreen*>(); }, 5000));
    settle();
    QLineEdit* field = window->loginScreen().loginNameInputField();
    ASSERT_TRUE(field->hasFocus());
    const QRect typing = onScreen(field);
    EXPECT_LE(typing.bottom(), screen.keyboard.top() - 1) << "at y " << typing.y();
    EXPECT_GE(typing.top(), 0) << "at y " << typing.y();
}

}  // namespace

// Patients type illnesses and medicines: no field of the form or the staff screens lets the
// keyboard learn what is typed.
TEST_F(AppKeyboard, NoTextFieldOfTheScreensOrTheFormLetsTheKeyboardLearn) {
    window->show();
    ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
    mainwindowviews::Settle();
    // findChildren() also returns hidden fields, so the staff screens behind the form are covered
    // too.
    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
    ASSERT_GT(fields.size(), 5);
    for (QLineEdit* field : fields) {
        // A field that was never shown may not have been polished yet, and hints set at that point
        // would be missing.
        field->ensurePolished();
        EXPECT_TRUE(field->inputMethodHints() & Qt::ImhSensitiveData)
            << field->objectName().toStdString() << " " << field->placeholderText().toStdString();
    }
}
