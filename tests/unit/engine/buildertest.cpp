/*
 * Tests how a document becomes a form: headings turn into pages, entries into modules picked by
 * their code and the threestate setting, and a document that would grow too large is refused. Most
 * tests write a document with Heading() and Entry(), pass it to Build() and inspect the resulting
 * windows, pages and widgets. Where the outcome of the build itself matters, BuildForm() is called
 * directly. A new build replaces the form before it, so a test can run several in a row.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/model/formplan.h"
#include "formfixture.h"

TEST_F(FormTest, EveryHeadingStartsAPageAndOnlyTheFirstIsVisible) {
    Build(Document(
        "j",
        {Heading("  1", "  1", "Allgemein"), Entry("  2", "  1", "a", "Rauchen Sie?"),
         Heading(" 10", " 10", " Spezielle Anamnese "), Entry(" 11", " 10", "e", "Medikamente"),
         Heading(" 20", " 20", "Zahnmedizinische Anamnese"),
         Entry(" 21", " 20", "e", "Name des Zahnarztes")}));
    ASSERT_EQ(builder->form().windows().size(), 3);
    EXPECT_EQ(builder->form().GetWindowsNames(),
              (QStringList{"Allgemein", " Spezielle Anamnese ", "Zahnmedizinische Anamnese"}));
    // isHidden() reads the page's own hidden flag, so it works whether or not the parent is on
    // screen; isVisible() would be false for every page under a parent that is not shown.
    EXPECT_FALSE(builder->form().pages()[0]->isHidden());
    EXPECT_TRUE(builder->form().pages()[1]->isHidden());
    EXPECT_TRUE(builder->form().pages()[2]->isHidden());
    // Building three pages notifies the counter once, with the title of the page that is shown.
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_EQ(counter.names, QStringList{"Allgemein"});
    // Page numbers count from 1 while pages() is indexed from 0, so ShowPage(3) below reveals
    // pages()[2].
    EXPECT_EQ(builder->PageOfEntry(QStringLiteral(" 11")), 2);
    EXPECT_EQ(builder->PageOfEntry(QStringLiteral(" 21")), 3);

    builder->ShowPage(3);
    EXPECT_TRUE(builder->form().pages()[0]->isHidden());
    EXPECT_FALSE(builder->form().pages()[2]->isHidden());
}

TEST_F(FormTest, AHeadingHeadsItsGroupKeyWhateverTheNumbers) {
    // Questions join a page by group key alone, so heading 64 takes in entry 3 despite its lower
    // number, and entry 65 stays ahead of 3 as in the document. Group 7 has no heading and code
    // "x" is unknown, while code "g" makes entry 67 a heading itself.
    Build(Document(
        "j",
        {Heading(" 64", "  1", "Sonstige Erkrankungen"), Entry(" 65", "  1", "a", "Allergien?"),
         Entry("  3", "  1", "a", "Asthma?"), Entry(" 70", "  7", "a", "ohne Seite"),
         Entry(" 66", "  1", "x", "unbekannt"), Entry(" 67", "  1", "g", "Zwischentitel")}));
    ASSERT_EQ(builder->form().windows().size(), 2);
    const WindowDialog* first = builder->form().windows()[0];
    EXPECT_EQ(first->lfdfragenbogenentry, QStringLiteral(" 64"));
    EXPECT_EQ(first->lfdgroup, QStringLiteral("  1"));
    ASSERT_EQ(first->results.size(), 2);
    EXPECT_EQ(first->results[0]->lfdfragenbogenentry, QStringLiteral(" 65"));
    EXPECT_EQ(first->results[1]->lfdfragenbogenentry, QStringLiteral("  3"));
    // The second heading of the group is a page of its own with the same questions; an
    // entry of a group without heading and one with an unknown code have no module.
    EXPECT_EQ(builder->form().windows()[1]->results.size(), 2);
    EXPECT_EQ(builder->FindModule(QStringLiteral(" 70")), nullptr);
    EXPECT_EQ(builder->FindModule(QStringLiteral(" 66")), nullptr);
    const auto answers = builder->CollectAnswers();
    for (const auto& answer : answers) {
        EXPECT_NE(answer["lfdfragebogenentry"], " 70");
        EXPECT_NE(answer["lfdfragebogenentry"], " 66");
    }
}

TEST_F(FormTest, ThreestateChoosesBetweenTickBoxAndJaNein) {
    struct Case {
        const char* threestate;
        bool jaNein;
    };
    // An empty threestate counts like "j" and gives two buttons; only "n" gives the tick box here.
    // Leaving the member out is a different case, tested next.
    for (const Case c : {Case{"n", false}, Case{"j", true}, Case{"", true}}) {
        Build(Document(c.threestate,
                       {Heading("  1", "  1", "H"), Entry("  2", "  1", "a", "Frage", "j")}));
        WindowModule* module = Module(QStringLiteral("  2"));
        ASSERT_NE(module, nullptr);
        // A module has either the two buttons or the tick box, so code that uses one kind has to
        // expect null for the other.
        EXPECT_EQ(module->ja() != nullptr, c.jaNein) << c.threestate;
        EXPECT_EQ(module->nein() != nullptr, c.jaNein) << c.threestate;
        EXPECT_EQ(module->toggle != nullptr, !c.jaNein) << c.threestate;
        if (c.jaNein) {
            EXPECT_TRUE(module->ja()->isChecked());
        } else {
            EXPECT_TRUE(module->toggle->isChecked());
        }
    }
}

TEST_F(FormTest, ADocumentWithoutThreestateNeverInheritsTheFormerSetting) {
    Build(Document("j", {Heading("  1", "  1", "H"), Entry("  2", "  1", "a", "F")}));
    ordered_json withoutThreestate{
        {"result", {Heading("  1", "  1", "H"), Entry("  2", "  1", "a", "F")}}};
    // The build before this one used "j", so a setting carried over from it would give Ja and Nein
    // buttons and leave toggle null.
    Build(withoutThreestate);
    EXPECT_NE(Module(QStringLiteral("  2"))->toggle, nullptr);
}

TEST_F(FormTest, NameFieldsWithTheLeadingSpaceAreLimited) {
    Build(Document("j", {Heading("  1", "  1", "H"), Entry(" 19", "  1", "e", "Name"),
                         Entry("19", "  1", "e", "Anderes"), Entry(" 21", "  1", "e", "Vorname"),
                         Entry("933", "  1", "e", "Datum")}));
    // Keys are compared with their leading space: " 19" is limited to 45 characters, while "19"
    // keeps 32767, the default of QLineEdit. The date field's 10 is the length of TT.MM.JJJJ.
    EXPECT_EQ(Module(QStringLiteral(" 19"))->field->maxLength(), 45);
    EXPECT_EQ(Module(QStringLiteral(" 21"))->field->maxLength(), 45);
    EXPECT_EQ(Module(QStringLiteral("19"))->field->maxLength(), 32767);
    EXPECT_EQ(Module(QStringLiteral("933"))->field->maxLength(), 10);
    EXPECT_EQ(Module(QStringLiteral("933"))->field->placeholderText(),
              QStringLiteral("TT.MM.JJJJ"));
}

TEST_F(FormTest, TemplatesCarryTheElementsTheModulesFind) {
    Build(
        Document("j", {Heading("b", "b", "Versicherung und Vorsorge"),
                       Entry("999", "b", "a", "Pflichtversichert"), Entry(" 19", "b", "e", "Name"),
                       Entry("988", "b", "p", "Wie wurden Sie auf uns aufmerksam?"),
                       Entry("992", "b", "t", "Wochentag"), Entry("970", "b", "c", "Pflegegrad")}));
    QWidget* jaNein = Module(QStringLiteral("999"))->root();
    EXPECT_NE(jaNein->findChild<QPushButton*>(QStringLiteral("Ja")), nullptr);
    EXPECT_NE(jaNein->findChild<QPushButton*>(QStringLiteral("Nein")), nullptr);
    EXPECT_NE(Module(QStringLiteral("999"))->toggleGroup(), nullptr);
    QWidget* text = Module(QStringLiteral(" 19"))->root();
    EXPECT_NE(text->findChild<QLineEdit*>(QStringLiteral("InputField")), nullptr);
    WindowModule* referral = Module(QStringLiteral("988"));
    EXPECT_EQ(referral->dropdown->objectName(), QStringLiteral("Dropdown"));
    EXPECT_EQ(referral->dropdown->parent()->objectName(), QStringLiteral("Unteres Panel"));
    // The name has a space here, while the plain text module uses "InputField". Lookups by object
    // name need the exact spelling, so the two must not be made alike on one side only.
    EXPECT_EQ(referral->field->objectName(), QStringLiteral("Input Field"));
    WindowModule* wish = Module(QStringLiteral("992"));
    EXPECT_EQ(wish->wunschTag()->parent()->objectName(), QStringLiteral("Dropdowns Unten"));
    EXPECT_EQ(wish->wunschTag()->objectName(), QStringLiteral("Dropdown_1"));
    EXPECT_EQ(wish->wunschZeit()->objectName(), QStringLiteral("Dropdown_2"));
    WindowModule* care = Module(QStringLiteral("970"));
    ASSERT_NE(care->dropdown, nullptr);
    // Index and leading number have to agree, so that a stored level such as "2" and the option at
    // index 2 mean the same thing.
    for (int i = 0; i < care->dropdown->count(); ++i) {
        EXPECT_TRUE(care->dropdown->itemText(i).startsWith(QString::number(i)))
            << care->dropdown->itemText(i).toStdString();
    }
    // The module is named after its question, the page after its heading.
    EXPECT_EQ(jaNein->objectName(), QStringLiteral("Pflichtversichert"));
    EXPECT_EQ(builder->form().pages()[0]->objectName(),
              QStringLiteral("Versicherung und Vorsorge"));
}

TEST_F(FormTest, ADocumentThatWouldBuildTooManyModulesIsRefusedBeforeAnyWidget) {
    // 300 headings over the 300 questions of one group: 90,000 modules.
    ordered_json results = ordered_json::array();
    for (int i = 0; i < 300; ++i) {
        results.push_back(Heading(("H" + std::to_string(i)).c_str(), "  1", "Seite"));
    }
    for (int i = 0; i < 300; ++i) {
        results.push_back(Entry(std::to_string(i).c_str(), "  1", "a", "Frage", "", "j"));
    }
    // A small form is built first so that the refusal has something to clear away; on an empty
    // builder the last checks would pass without proving anything.
    Build(Document("j", {Heading("  1", "  1", "A"), Entry("  2", "  1", "a", "x")}));
    ASSERT_EQ(builder->form().windows().size(), 1);

    // The result is needed here, so the document goes to BuildForm() directly. Its error has to
    // name both the number of modules asked for and the limit, and the same text must end up as
    // the last finding.
    const auto refused =
        builder->BuildForm({QByteArray::fromStdString(Document("j", results).dump())});
    ASSERT_FALSE(refused.isOk());
    EXPECT_TRUE(refused.error().contains("90000")) << refused.error().toStdString();
    EXPECT_TRUE(refused.error().contains(QString::number(kMaxFormModules)))
        << refused.error().toStdString();
    ASSERT_FALSE(builder->form().findings().empty());
    EXPECT_EQ(builder->form().findings().back().message, refused.error());
    // The form before it is gone, and nothing of the refused one was made.
    EXPECT_TRUE(builder->form().windows().isEmpty());
    // The search goes through all levels below the viewport, so a widget left deep inside an old
    // page would be found too.
    EXPECT_TRUE(viewport.findChildren<QWidget*>().isEmpty());
    // The refused questions were all mandatory, so a build that had begun before the refusal could
    // have left entries in this list.
    EXPECT_TRUE(builder->form().mandatory().pflichtCheck().isEmpty());
    EXPECT_EQ(builder->CollectAnswers(), ordered_json::array());
}

// A screen that holds every classic page in one view styles them from there: the pages then
// carry no sheet of their own, print pages always do.
TEST_F(FormTest, PagesStyledByTheScreenCarryNoSheetOfTheirOwn) {
    const QString templateSheet = builder->builder().ClassicPageStyleSheet();
    // If the template sheet were empty, both cases below would expect the same and could not tell
    // the settings apart.
    ASSERT_TRUE(templateSheet.contains(QStringLiteral("QPushButton:checked")));
    const ordered_json document =
        Document("j", {Heading("  1", "  1", "Allgemein"), Entry("  2", "  1", "a", "Rauchen Sie?"),
                       Heading(" 10", " 10", "Spezielle Anamnese"),
                       Entry(" 11", " 10", "e", "Medikamente")});
    const struct {
        bool styledByScreen;
        QString pageSheet;
    } cases[] = {{false, templateSheet}, {true, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styledByScreen);
        builder->builder().setClassicPagesStyledByScreen(c.styledByScreen);
        Build(document);
        ASSERT_EQ(builder->form().pages().size(), 2);
        for (const QWidget* page : builder->form().pages()) {
            EXPECT_EQ(page->styleSheet(), c.pageSheet);
        }
    }
    // Styling by the screen stays on while the print layout is added, so a sheet on these pages
    // shows that print takes precedence.
    builder->builder().setClassicPagesStyledByScreen(true);
    builder->builder().SetPrintLayout(true);
    FormInput input;
    input.documentText = QByteArray::fromStdString(document.dump());
    ASSERT_TRUE(builder->BuildForm(input).isOk());
    ASSERT_TRUE(builder->form().IsDruckForm());
    for (const QWidget* page : builder->form().pages()) {
        EXPECT_FALSE(page->styleSheet().isEmpty()) << page->objectName().toStdString();
    }
}
