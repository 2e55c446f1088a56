/*
 * Checks that controls have a name a screen reader can speak. The first tests cover the text
 * helpers, which turn a question into plain text and number controls that would sound the same.
 * The others walk through widget trees, including hidden parts, and report the path of each
 * control without a name. The signature pad is then held to the same walk.
 */
#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/text/accessiblename.h"
#include "support/accessibilitywalk.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Reduces the findings to their paths, which compare easily and name the culprit when a check
// fails.
QStringList UnnamedPaths(QWidget* top) {
    QStringList paths;
    for (const auto& element : accessibilitywalk::Unnamed(top)) {
        paths.append(element.path);
    }
    return paths;
}

TEST(AccessibleName, QuestionsAreReadPlainAndAfterTheCaption) {
    // Markup goes, runs of blanks and line breaks become one space, and a closing colon is dropped
    // while a question mark stays. If caption or question is empty, the other stands alone without
    // a separator.
    struct Case {
        QString caption;
        QString question;
        QString expected;
    } cases[] = {
        {"Ja", "Rauchen <b>Sie</b>?", "Ja: Rauchen Sie?"},
        {"Nein", "<color=red>Allergien</color><sup>*</sup>", "Nein: Allergien*"},
        {"", "Vorname:", "Vorname"},
        {"Name", "  Wie   wurden Sie\naufmerksam?  ", "Name: Wie wurden Sie aufmerksam?"},
        {"Ja", "", "Ja"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accessiblename::ForAnswer(c.caption, c.question), c.expected)
            << c.question.toStdString();
    }
    EXPECT_EQ(accessiblename::Plain("Zeile\neins \t zwei"), "Zeile eins zwei");
}

TEST(AccessibleName, ControlsThatSoundAlikeAreToldApartByQuestionAndPlace) {
    const struct {
        const char* name;
        const char* question;
        const char* told;
    } cases[] = {
        {"Bevorzugter Wochentag", "Wochentag", "Wochentag 1 von 2: Bevorzugter Wochentag"},
        {"Bevorzugter Wochentag", "Wochentag", "Wochentag 2 von 2: Bevorzugter Wochentag"},
        {"Ja: Rauchen Sie?", "Rauchen <b>Sie</b>?", "Ja: Rauchen Sie?, 1 von 2"},
        {"Ja: Rauchen Sie?", "Rauchen Sie?", "Ja: Rauchen Sie?, 2 von 2"},
        {"Wochentag", "Wochentag:", "Wochentag 1 von 2"},
        {"Wochentag", "", "Wochentag 2 von 2"},
        {"Nein: Rauchen Sie?", "Rauchen Sie?", "Nein: Rauchen Sie?"},
        {"", "Rauchen Sie?", ""},
        {"", "Rauchen Sie?", ""},
    };
    QWidget page;
    QList<accessiblename::PageControl> controls;
    for (const auto& c : cases) {
        auto* control = new QComboBox(&page);
        accessiblename::SetChoice(control, QString::fromUtf8(c.name));
        controls.append({control, QString::fromUtf8(c.question)});
    }
    accessiblename::TellApart(controls);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const auto& c = cases[i];
        const QWidget* control = controls[i].widget;
        EXPECT_EQ(control->accessibleName().toStdString(), c.told) << c.name;
        // The description has to follow the name, or a screen reader could read out the old text
        // beside the new one.
        EXPECT_EQ(control->accessibleDescription().toStdString(), c.told) << c.name;
    }
}

TEST(AccessibilityWalk, ADropdownIsNamedOnlyByItsOwnNameOrItsLabelNotByItsChoice) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* choice = new QComboBox(&screen);
    choice->setObjectName("Wahl");
    choice->addItems({"beliebig", "Montag"});
    layout->addWidget(choice);
    // The current entry "beliebig" must not pass as a name: it tells what is chosen, not what is
    // being asked.
    EXPECT_EQ(UnnamedPaths(&screen), QStringList{"QWidget/Wahl"});

    auto* label = new QLabel("Wochentag", &screen);
    label->setBuddy(choice);
    layout->addWidget(label);
    EXPECT_TRUE(UnnamedPaths(&screen).isEmpty());
    // Takes the name given by the label away again, so the name found next can only come from
    // SetChoice.
    delete label;

    accessiblename::SetChoice(choice, "Bevorzugter Wochentag");
    const auto elements = accessibilitywalk::InteractiveElements(&screen);
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements[0].name, "Bevorzugter Wochentag");
    EXPECT_EQ(elements[0].role, QAccessible::ComboBox);
}

TEST(AccessibilityWalk, FindsUnnamedControlsInHiddenPanelsAndSkipsScrollSurfaces) {
    QWidget screen;
    screen.setObjectName("Bildschirm");
    auto* layout = new QVBoxLayout(&screen);
    auto* scroll = new QScrollArea(&screen);
    scroll->setObjectName("Rollbereich");
    // Created without a parent, because setWidget below hands it over to the scroll area.
    auto* content = new QWidget;
    content->setObjectName("Inhalt");
    auto* contentLayout = new QVBoxLayout(content);
    auto* hidden = new QWidget(content);
    hidden->setObjectName("Verdeckt");
    auto* field = new QLineEdit(hidden);
    field->setObjectName("Feld");
    auto* icon = new QPushButton(hidden);
    icon->setObjectName("Symbol");
    // The layout installs itself on the widget, which is why the next lines reach it through
    // layout().
    new QVBoxLayout(hidden);
    hidden->layout()->addWidget(field);
    hidden->layout()->addWidget(icon);
    // Hidden explicitly, so the panel stays hidden when the whole screen is shown.
    hidden->hide();
    contentLayout->addWidget(hidden);
    contentLayout->addWidget(new QPushButton("Speichern", content));
    scroll->setWidget(content);
    layout->addWidget(scroll);
    screen.show();
    QApplication::processEvents();

    // Scroll area and viewport appear within the paths but are not reported themselves. The
    // "Speichern" button is missing from the list because its caption serves as its name.
    EXPECT_EQ(
        UnnamedPaths(&screen),
        (QStringList{"Bildschirm/Rollbereich/qt_scrollarea_viewport/Inhalt/Verdeckt/Feld",
                     "Bildschirm/Rollbereich/qt_scrollarea_viewport/Inhalt/Verdeckt/Symbol"}));
    accessiblename::Set(field, "Vorname");
    accessiblename::Set(icon, "Weiter");
    EXPECT_TRUE(UnnamedPaths(&screen).isEmpty());
    // Field, icon and the "Speichern" button; naming a control does not remove it from the walk.
    EXPECT_EQ(accessibilitywalk::InteractiveElements(&screen).size(), 3);
}

TEST(SignaturePadAccessibility, TheSigningSurfaceIsReadAsThePromptAndEveryControlIsNamed) {
    SignaturePad pad;
    const auto elements = accessibilitywalk::InteractiveElements(&pad);
    bool surfaceFound = false;
    for (const auto& element : elements) {
        // Compared by pointer, since the name is the very thing under test and cannot be used to
        // find the surface.
        if (element.widget == pad.canvas()) {
            surfaceFound = true;
            EXPECT_EQ(element.name, SignaturePad::defaultPrompt());
        }
    }
    EXPECT_TRUE(surfaceFound);
    // The surface and three further controls; a control added to the pad changes this number.
    EXPECT_EQ(elements.size(), 4);
    EXPECT_TRUE(UnnamedPaths(&pad).isEmpty()) << UnnamedPaths(&pad).join('\n').toStdString();
    // A new prompt has to reach the name as well, not just the text on the surface.
    pad.setPrompt("Unterschrift der Patientin");
    EXPECT_EQ(pad.canvas()->accessibleName(), "Unterschrift der Patientin");
}

}  // namespace
