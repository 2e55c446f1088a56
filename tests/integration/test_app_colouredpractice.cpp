// A practice whose session answer brings its colour, seen through a whole staff round: the
// header, the patient and questionnaire buttons made after the colouring and the form's pages
// show it on screen.
#include "app/practicepresentation.h"
#include "engine/loadui.h"
#include "integration/patientroundfixture.h"
#include "platform/settingsstore.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/practicelook/uicoloring.h"
#include "screens/staffflow/anamneselogin.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const QColor kPraxColor(QStringLiteral("#2A7F9E"));

// `top` painted over the opaque `bottom`.
QColor over(const QColor& top, const QColor& bottom) {
    const auto mix = [a = top.alphaF()](double t, double b) { return t * a + b * (1 - a); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

// Rendering rounds each channel; anything further off is another colour.
testing::AssertionResult Near(const QColor& shown, const QColor& expected) {
    const int off = std::abs(shown.red() - expected.red()) +
                    std::abs(shown.green() - expected.green()) +
                    std::abs(shown.blue() - expected.blue());
    if (off <= 6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shown " << shown.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

class ColouredPractice : public PatientSide {
protected:
    // Before the window exists, as the options would have stored it.
    void adoptColours() {
        SettingsStore(QDir(path()).filePath(QStringLiteral("settings.ini")))
            .set(SettingsKeys::farbuebernahme, QStringLiteral("true"));
    }
    // What the window shows at a point of `widget`.
    QColor shownAt(QWidget* widget, QPoint point) {
        return window->grab().toImage().pixelColor(widget->mapTo(window.get(), point));
    }
    // A few pixels inside the left edge, at half the height: background, not caption.
    QColor shownBehindCaption(QWidget* widget) {
        return shownAt(widget, {6, widget->height() / 2});
    }
    QColor buttonColour() { return window->practice().coloring().ButtonColors(kPraxColor).normal; }
    // The first shown module of the current page in the form's second field colour.
    QWidget* tintedModule(const QColor& faint) {
        for (QWidget* w : form().form().pages().at(page() - 1)->findChildren<QWidget*>())
            if (w->isVisible() && w->autoFillBackground() &&
                w->palette().color(QPalette::Window) == faint)
                return w;
        return nullptr;
    }
};

}  // namespace

TEST_F(ColouredPractice, HeaderButtonsAndFormPagesShowThePracticeColourOfTheSessionAnswer) {
    adoptColours();
    openWindow();
    ASSERT_TRUE(runUntil([] { return Global::WasUIColored(); }));
    EXPECT_EQ(Global::Settings().Get(SettingsKeys::praxColor), kPraxColor.name().toUpper());
    QWidget* header = window->practice().title()->parentWidget();
    // The header itself: the prompt to create an options password dims the screen now.
    const QImage headerImage = header->grab().toImage();
    EXPECT_TRUE(Near(headerImage.pixelColor(4, headerImage.height() - 4), kPraxColor));

    ASSERT_TRUE(runUntil([this] { return window->loginScreen().mandantDropDown()->count() > 1; }));
    logIn();
    search(QStringLiteral("1002"));
    ASSERT_TRUE(runUntil([this] { return screen() == ManageLogin::Screen::PatientChoice; }));
    ASSERT_FALSE(window->manageLogin().PatientButtons().isEmpty());
    EXPECT_TRUE(
        Near(shownBehindCaption(window->manageLogin().PatientButtons().first()), buttonColour()));
    clickPatient(QStringLiteral("1002"));
    ASSERT_TRUE(runUntil([this] { return screen() == ManageLogin::Screen::SelectionWithAnswers; }));
    const QList<QPushButton*> answered = window->manageLogin().Selection().AnsweredButtons();
    for (QPushButton* button : answered)
        EXPECT_TRUE(Near(shownBehindCaption(button), buttonColour()))
            << button->findChild<QLabel*>(QStringLiteral("Text"))->text().toStdString();
    snapshot("practice-coloured-selection");

    tap(buttonCaptioned(answered, " 1 - "));
    ASSERT_TRUE(window->manageLogin().AnamLogin().QuestionOpen());
    tap(window->screenFlow().elements().uebernehmenNein);
    ASSERT_TRUE(runUntil(
        [this] { return screen() == ManageLogin::Screen::Form && !window->overlay().IsOpen(); }));
    QWidget* intro = window->anamneseScreen().EinfuehrungsText();
    if (intro->isVisible())
        tap(intro->findChild<QAbstractButton*>(QStringLiteral("einfuehrungWeiter")));
    forward();
    // Every other module lies in P at a quarter over the page.
    QColor faint = kPraxColor;
    faint.setAlphaF(0.25);
    EXPECT_EQ(form().form().fieldColors()[1], faint);
    QWidget* module = tintedModule(faint);
    ASSERT_NE(module, nullptr);
    const QColor pageColour = shownAt(module, {4, -3});
    EXPECT_TRUE(Near(shownAt(module, {4, 4}), over(faint, pageColour)));
    snapshot("practice-coloured-form");
}
