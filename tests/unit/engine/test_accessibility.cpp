/*
 * Checks what a screen reader and a finger meet in a built form: that controls carry a name and
 * that those shown are large enough to touch. The first part builds stored questionnaires in both
 * layouts and at three font sizes, then walks the viewport's interactive elements, page by page
 * for the size check. The second part builds small documents and compares exact names and
 * descriptions, which are derived from the question text or, for some entries, from fixed wording.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "formfixture.h"
#include "support/accessibilitywalk.h"

namespace {

QByteArray FixtureText(const QString& name) {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Minimum for width and height alike, in the pixels that QWidget::size reports.
constexpr int kMinTouchTarget = 48;

struct FormCase {
    const char* fixture;
    bool druck;
    int schriftgroesse;
};

// Labels failures, for example "full.json print 23", since all cases run inside one test.
std::string CaseName(const FormCase& c) {
    return std::string(c.fixture) + (c.druck ? " print " : " classic ") +
           std::to_string(c.schriftgroesse);
}

class FormAccessibilityTest : public FormTest {
protected:
    void BuildFixture(const FormCase& c) {
        settings.schriftgroesse = c.schriftgroesse;
        // The layout flag goes to the builder and again into the input below; both come from the
        // same case so that they agree.
        builder->builder().SetPrintLayout(c.druck);
        FormInput input;
        input.documentText = FixtureText(QString::fromLatin1(c.fixture));
        input.druckansicht = c.druck;
        input.patientVName = QStringLiteral("Erika");
        input.patientNName = QStringLiteral("Mustermann");
        const auto built = builder->BuildForm(input);
        ASSERT_TRUE(built.isOk()) << built.error().toStdString();
        viewport.show();
        QApplication::processEvents();
    }

    // Interactive elements that the patient sees on `page`, laid out.
    QList<accessibilitywalk::Element> ShownElements(int page) {
        // The page has to be shown and events processed before the walk, otherwise sizes would be
        // read before the layout ran. The walk covers the whole viewport, so the visibility check
        // is what leaves out the other pages.
        builder->ShowPage(page);
        QApplication::processEvents();
        QList<accessibilitywalk::Element> shown;
        for (const auto& element : accessibilitywalk::InteractiveElements(&viewport)) {
            if (element.widget->isVisible()) {
                shown.append(element);
            }
        }
        return shown;
    }
};

// Two questionnaires, two layouts and three font sizes make twelve builds per test.
const FormCase kForms[] = {
    {"full.json", false, 23},  {"full.json", false, 30},  {"full.json", false, 40},
    {"full.json", true, 23},   {"full.json", true, 30},   {"full.json", true, 40},
    {"ortho.json", false, 23}, {"ortho.json", false, 30}, {"ortho.json", false, 40},
    {"ortho.json", true, 23},  {"ortho.json", true, 30},  {"ortho.json", true, 40},
};

TEST_F(FormAccessibilityTest, EveryControlOfABuiltFormHasAName) {
    for (const FormCase& c : kForms) {
        BuildFixture(c);
        const auto elements = accessibilitywalk::InteractiveElements(&viewport);
        // Guards against an empty pass: with no elements found, the list of unnamed ones would be
        // empty too.
        EXPECT_GT(elements.size(), 10) << CaseName(c);
        const auto unnamed = accessibilitywalk::Unnamed(&viewport);
        EXPECT_TRUE(unnamed.isEmpty()) << CaseName(c) << ":\n"
                                       << accessibilitywalk::Describe(unnamed).toStdString();
    }
}

TEST_F(FormAccessibilityTest, EveryShownControlIsALargeEnoughTouchTarget) {
    for (const FormCase& c : kForms) {
        BuildFixture(c);
        // Collects the undersized controls of all pages, so one failure message lists them
        // together.
        QList<accessibilitywalk::Element> small;
        int seen = 0;
        for (int page = 1; page <= builder->form().PageCount(); ++page) {
            for (const auto& element : ShownElements(page)) {
                ++seen;
                const QSize size = element.widget->size();
                // Falling short on one side is enough: 60x47 fails, 48x48 passes.
                if (size.height() < kMinTouchTarget || size.width() < kMinTouchTarget) {
                    // Works on a copy because the element is const here; the size is added to its
                    // name to appear in the failure message.
                    auto described = element;
                    described.name += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
                    small.append(described);
                }
            }
        }
        EXPECT_GT(seen, 10) << CaseName(c);
        EXPECT_TRUE(small.isEmpty()) << CaseName(c) << ":\n"
                                     << accessibilitywalk::Describe(small).toStdString();
    }
}

}  // namespace

namespace {

// Asks the widget's accessible interface, so the result is the name that assistive technology
// receives and not merely the accessibleName property.
QString NameOf(QWidget* widget) {
    return accessibilitywalk::NameOf(QAccessible::queryAccessibleInterface(widget));
}

// Markup must be gone from the names, including <color=red>, which is not an HTML tag. " 19"
// carries the mandatory flag and is described as "Pflichtfeld"; " 20" lacks it and has an empty
// description.
TEST_F(FormTest, AnswerControlsAreNamedAfterTheirPlainQuestion) {
    Build(Document(
        "j",
        {Heading("a", "a", "Gesundheit"), Entry(" 19", "a", "a", "Rauchen <b>Sie</b>?", "", "j"),
         Entry(" 20", "a", "e", "Welche <color=red>Medikamente</color>?"),
         Heading("b", "b", "Versicherung und Vorsorge"),
         Entry("988", "b", "p", "Wie wurden Sie aufmerksam?"), Entry(" 36", "b", "c", "Pflegegrad"),
         Entry("990", "b", "t", "Wochentag")}));
    WindowModule* yesNo = Module(" 19");
    ASSERT_NE(yesNo, nullptr);
    ASSERT_NE(yesNo->ja(), nullptr);
    EXPECT_EQ(NameOf(yesNo->ja()), "Ja: Rauchen Sie?");
    EXPECT_EQ(NameOf(yesNo->nein()), "Nein: Rauchen Sie?");
    EXPECT_EQ(yesNo->ja()->accessibleDescription(), "Pflichtfeld");

    WindowModule* text = Module(" 20");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(NameOf(text->field), "Welche Medikamente?");
    EXPECT_TRUE(text->field->accessibleDescription().isEmpty());

    WindowModule* referral = Module("988");
    ASSERT_NE(referral, nullptr);
    EXPECT_EQ(NameOf(referral->dropdown), "Wie wurden Sie aufmerksam?");
    // The referral question has a dropdown and a text field, and the prefix keeps their names
    // apart.
    EXPECT_EQ(NameOf(referral->field), "Name: Wie wurden Sie aufmerksam?");

    WindowModule* care = Module(" 36");
    ASSERT_NE(care, nullptr);
    // The document's text for this entry is just "Pflegegrad"; the name is a full fixed question
    // instead. The two weekday dropdowns below also have fixed names.
    EXPECT_EQ(NameOf(care->dropdown), "Liegt ein Pflegegrad vor?");

    WindowModule* wish = Module("990");
    ASSERT_NE(wish, nullptr);
    EXPECT_EQ(NameOf(wish->wunschTag()), "Bevorzugter Wochentag");
    EXPECT_EQ(NameOf(wish->wunschZeit()), "Bevorzugte Tageszeit");
    // Linux and Android readers take a dropdown's choice as its name; the question must be
    // in what they read besides.
    EXPECT_TRUE(wish->wunschTag()->accessibleDescription().contains("Bevorzugter Wochentag"));
}

// A single box has no yes or no to tell apart, so its name is the bare question without a prefix.
TEST_F(FormTest, TheTickBoxOfTheTwoStateFormIsNamedByItsQuestion) {
    Build(Document(
        "n", {Heading("a", "a", "Gesundheit"), Entry(" 19", "a", "a", "Rauchen Sie?", "", "j")}));
    WindowModule* tick = Module(" 19");
    ASSERT_NE(tick, nullptr);
    ASSERT_TRUE(tick->toggle);
    EXPECT_EQ(NameOf(tick->toggle), "Rauchen Sie?");
    // The tick-box form shows no mandatory marker, so none is read out either.
    EXPECT_TRUE(tick->toggle->accessibleDescription().isEmpty());
}

}  // namespace
