/*
 * Checks single form modules: what a question shows for its control, the form's threestate and a
 * stored answer, how its buttons, lists and fields react, and which flags and answer objects it
 * reports. The table tests build a form for each row on the same builder and fetch the module
 * again by its entry number, as a module belongs to the form it was built with. The remaining
 * tests work without a form and use the module flags, the answer object, the input control and the
 * template tools directly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "engine/inputfieldcontrol.h"
#include "engine/instantiatefields.h"
#include "formfixture.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/look/colorscale.h"

namespace {

// Puts all entries on one page under a heading of group "b", so callers give their entries that
// group as well. The entries come in by value, which lets the loop move them into the array.
ordered_json OnePage(const char* threestate, std::vector<ordered_json> entries,
                     ordered_json empfart = nullptr) {
    ordered_json results = ordered_json::array();
    results.push_back(Heading("b", "b", "Versicherung und Vorsorge"));
    for (auto& entry : entries) {
        results.push_back(std::move(entry));
    }
    return Document(threestate, std::move(results), std::move(empfart));
}

// Searches the label's HTML source and not the visible text, so a tag between the marker's letters
// would make this false.
bool ShowsMarker(const WindowModule* module) {
    return module->myRichText->text().contains(QStringLiteral("*(Pflichtfeld)"));
}

}  // namespace

TEST_F(FormTest, TheMandatoryMarkerFollowsTheKindAndTheForm) {
    struct Case {
        const char* threestate;
        const char* control;
        bool marker;
    };
    // With threestate "n" an "a" question is a single tick box and shows no marker although it has
    // pflicht "j"; a text field shows the marker in both forms.
    const Case cases[] = {{"n", "a", false}, {"j", "a", true}, {"n", "e", true}, {"j", "e", true}};
    for (const Case& c : cases) {
        Build(OnePage(c.threestate, {Entry("  5", "b", c.control, "Frage", "", "j"),
                                     Entry("  6", "b", c.control, "Frei")}));
        EXPECT_EQ(ShowsMarker(Module(QStringLiteral("  5"))), c.marker)
            << c.threestate << " " << c.control;
        EXPECT_FALSE(ShowsMarker(Module(QStringLiteral("  6"))));
    }
    // Reads the module left by the last table row, a text field with the marker, so that row has
    // to stay a marked one.
    const QString html = Module(QStringLiteral("  5"))->myRichText->text();
    EXPECT_TRUE(html.contains(QStringLiteral("<sup>"))) << html.toStdString();
    // Red, as dark as it must be to read on the white row.
    const QRegularExpressionMatch colour =
        QRegularExpression(QStringLiteral("color:(#[0-9a-fA-F]{6})")).match(html);
    ASSERT_TRUE(colour.hasMatch()) << html.toStdString();
    const QColor red(colour.captured(1));
    // Qt gives hue 0 for red and -1 for black, white and grey, so this rules out a colourless
    // marker too.
    EXPECT_EQ(red.hue(), 0) << html.toStdString();
    EXPECT_GE(ColorScale::contrast(red, QColor(Qt::white)), 4.5) << html.toStdString();
}

// On a narrow row the marker moves whole to the next line: the question's last word and the
// marker may part, the marker's letters may not (the label breaks inside a word too long for
// its row, and without a break before it the marker would count as part of the last word).
TEST_F(FormTest, ANarrowRowPutsTheWholeMarkerOnTheNextLine) {
    Build(OnePage("j", {Entry("  5", "b", "a", "Herz-Kreislauf-Erkrankungen", "", "j")}));
    const QLabel* label = Module(QStringLiteral("  5"))->myRichText;
    // Lays the label's HTML out a second time in a document with the same font and no margin,
    // where the row width can be set to the pixel and the resulting lines read back.
    QTextDocument document;
    document.setDefaultFont(label->font());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    // Room for the last word and the marker's first letters, not for the whole marker.
    const QFontMetrics metrics(label->font());
    document.setTextWidth(metrics.horizontalAdvance(QStringLiteral("Erkrankungen*(Pfl")));
    document.size();  // lays the text out
    const QTextBlock block = document.firstBlock();
    const QString text = block.text();
    QStringList lines;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        // Removes zero-width spaces, which allow a line break without being seen, and outer
        // blanks, so that the line can equal the plain marker text.
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).trimmed();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("*(Pflichtfeld)")))
        << lines.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(FormTest, JaAndNeinExcludeEachOtherAndMayBothBeOff) {
    Build(OnePage("j", {Entry("  5", "b", "a", "Rauchen Sie?")}));
    WindowModule* module = Module(QStringLiteral("  5"));
    QTest::mouseClick(module->ja(), Qt::LeftButton);
    EXPECT_TRUE(module->ja()->isChecked());
    QTest::mouseClick(module->nein(), Qt::LeftButton);
    EXPECT_FALSE(module->ja()->isChecked());
    EXPECT_TRUE(module->nein()->isChecked());
    // A second click on the chosen button takes the answer back. A plain exclusive button group
    // would not allow that, as it keeps one button checked.
    QTest::mouseClick(module->nein(), Qt::LeftButton);
    EXPECT_FALSE(module->ja()->isChecked());
    EXPECT_FALSE(module->nein()->isChecked());
}

TEST_F(FormTest, TheQuestionTextOfATickBoxIsPartOfItsHitArea) {
    Build(OnePage("n", {Entry("  5", "b", "a", "Rauchen Sie?")}));
    WindowModule* module = Module(QStringLiteral("  5"));
    // The click goes to the label and has to switch the box on; the next one goes to the box
    // itself and has to switch it off. A click counted twice would leave the state unchanged and
    // fail.
    QTest::mouseClick(module->myRichText, Qt::LeftButton);
    EXPECT_TRUE(module->toggle->isChecked());
    QTest::mouseClick(module->toggle, Qt::LeftButton);
    EXPECT_FALSE(module->toggle->isChecked());
}

TEST_F(FormTest, LoadedYesNoAnswersSetTheToggles) {
    struct Case {
        const char* threestate;
        const char* antwort;
        bool ja;
        bool nein;
    };
    // An unknown answer such as "x" sets neither button. In the tick-box form "n" looks the same
    // as no answer, since the box can show only yes.
    const Case cases[] = {{"j", "j", true, false}, {"j", "n", false, true},
                          {"j", "", false, false}, {"j", "x", false, false},
                          {"n", "j", true, false}, {"n", "n", false, false},
                          {"n", "", false, false}};
    for (const Case& c : cases) {
        Build(OnePage(c.threestate, {Entry("  5", "b", "a", "F", c.antwort)}));
        WindowModule* module = Module(QStringLiteral("  5"));
        // A module without a yes button is a tick box, so the expected nein has nothing to be
        // compared with there.
        if (module->ja() != nullptr) {
            EXPECT_EQ(module->ja()->isChecked(), c.ja) << c.antwort;
            EXPECT_EQ(module->nein()->isChecked(), c.nein) << c.antwort;
        } else {
            EXPECT_EQ(module->toggle->isChecked(), c.ja) << c.antwort;
        }
    }
}

TEST_F(FormTest, ReferralAnswersChooseTheOptionAndTheNameField) {
    struct Case {
        const char* antwort;
        int index;
        bool fieldShown;
        QString name;
    };
    // The two built-in options come before the empfart list, so "Facebook", second in that list,
    // has index 2 + 1 = 3. Text after " - " goes into the name field, while the hyphen inside
    // "Meyer-Lüdenscheid" has no blanks around it and splits nothing. An empty or unknown answer
    // such as "Radio" falls back to index 0, with the name field shown and empty.
    const Case cases[] = {
        {"persönliche Empfehlung - Frau Schulz", 0, true, "Frau Schulz"},
        {"persönliche Empfehlung", 0, true, ""},
        {"überwiesen von", 1, true, ""},
        {"überwiesen von - Dr. Meyer-Lüdenscheid", 1, true, "Dr. Meyer-Lüdenscheid"},
        {"Facebook", 3, false, ""},
        {"", 0, true, ""},
        {"Radio", 0, true, ""},
    };
    for (const Case& c : cases) {
        Build(OnePage("j", {Entry("988", "b", "p", "Wie wurden Sie aufmerksam?", c.antwort)},
                      {"Homepage", "Facebook"}));
        WindowModule* module = Module(QStringLiteral("988"));
        EXPECT_EQ(module->dropdown->currentIndex(), c.index) << c.antwort;
        // Asks isHidden because isVisible would also be false whenever a parent of the field is
        // not shown.
        EXPECT_EQ(!module->field->isHidden(), c.fieldShown) << c.antwort;
        EXPECT_EQ(module->field->text(), c.name) << c.antwort;
    }
    // The list shows "pers. Empfehlung" while the stored answers say "persönliche Empfehlung", so
    // a stored answer cannot be found by comparing it with the item text alone.
    const QStringList options{"pers. Empfehlung", "überwiesen von", "Homepage", "Facebook"};
    WindowModule* module = Module(QStringLiteral("988"));
    for (int i = 0; i < options.size(); ++i) {
        EXPECT_EQ(module->dropdown->itemText(i), options[i]);
    }
}

TEST_F(FormTest, TheNameFieldFollowsTheReferralChoice) {
    Build(OnePage("j", {Entry("988", "b", "p", "Wie?", "")}, {"Homepage"}));
    WindowModule* module = Module(QStringLiteral("988"));
    // Index 2 is "Homepage", the first option behind the two built-in ones, and takes no name;
    // going back to 1 must show the field again.
    module->dropdown->setCurrentIndex(2);
    EXPECT_TRUE(module->field->isHidden());
    module->dropdown->setCurrentIndex(1);
    EXPECT_FALSE(module->field->isHidden());
}

TEST_F(FormTest, AppointmentWishAnswersSelectTheFixedOptions) {
    struct Case {
        const char* antwort;
        int day;
        int time;
    };
    // Index 0 stands for no choice in either list, and "beliebig" is 1 in both. " - beliebig" has
    // no day but still sets the time, "Samstag" sets a day without a time, and "Sonntag - abends"
    // leaves both at 0.
    const Case cases[] = {
        {"Montag - vormittags", 2, 2},    {"Samstag", 7, 0},          {"", 0, 0},
        {"beliebig - nachmittags", 1, 3}, {"Sonntag - abends", 0, 0}, {" - beliebig", 0, 1}};
    for (const Case& c : cases) {
        Build(OnePage("j", {Entry("992", "b", "t", "Wochentag", c.antwort)}));
        WindowModule* module = Module(QStringLiteral("992"));
        EXPECT_EQ(module->wunschTag()->currentIndex(), c.day) << c.antwort;
        EXPECT_EQ(module->wunschZeit()->currentIndex(), c.time) << c.antwort;
    }
}

TEST_F(FormTest, CareLevelAnswersSelectByTheirLeadingIndex) {
    struct Case {
        const char* antwort;
        int index;
    };
    // The number at the start decides: "3 - Pflegegrad 3" gives 3, and " 2 " gives 2 despite its
    // blanks. Text without a number gives 0, while "42" ends at 5 and not at 0.
    const Case cases[] = {{"3 - Pflegegrad 3", 3}, {"", 0}, {"keiner", 0}, {"42", 5}, {" 2 ", 2}};
    for (const Case& c : cases) {
        Build(OnePage("j", {Entry("970", "b", "c", "Pflegegrad", c.antwort)}));
        EXPECT_EQ(Module(QStringLiteral("970"))->dropdown->currentIndex(), c.index) << c.antwort;
    }
}

TEST_F(FormTest, DatesAreShownAsDisplayDatesAndReadOnlyEntriesCannotBeEdited) {
    // Dates are stored as year, month and day without separators, so 19840229 has to appear as
    // 29.02.1984.
    Build(OnePage("j", {Entry("933", "b", "e", "Geburtsdatum", "19840229"),
                        Entry("947", "b", "e", "Versichert seit", "20200101"),
                        Entry("941", "b", "e", "Kasse", ""), Entry("940", "b", "e", "Beruf", "")}));
    EXPECT_EQ(Module(QStringLiteral("933"))->field->text(), QStringLiteral("29.02.1984"));
    EXPECT_FALSE(Module(QStringLiteral("933"))->field->isReadOnly());
    WindowModule* readOnlyDate = Module(QStringLiteral("947"));
    EXPECT_EQ(readOnlyDate->field->text(), QStringLiteral("01.01.2020"));
    EXPECT_TRUE(readOnlyDate->field->isReadOnly());
    EXPECT_TRUE(readOnlyDate->flags().isImportantField());
    // Neither of these two entries has an answer, so the empty answer alone does not decide on the
    // placeholder: 941 must have none and 940 must have one.
    EXPECT_TRUE(Module(QStringLiteral("941"))->field->placeholderText().isEmpty());
    EXPECT_FALSE(Module(QStringLiteral("940"))->field->placeholderText().isEmpty());
}

TEST_F(FormTest, EachModuleNamesOnlyItsOwnKindAndItsMandatoryFlag) {
    Build(OnePage("n",
                  {Entry("  1", "b", "a", "Rauchen Sie?", "", "j"), Entry("940", "b", "e", "Beruf"),
                   Entry("980", "b", "p", "Empfohlen von"), Entry("992", "b", "t", "Wunschtermin"),
                   Entry("970", "b", "c", "Pflegegrad", "", "n")}));
    using Flag = bool (ModuleFlags::*)() const;
    // The first five flags stand in the order of the entries below, so flag k must be true exactly
    // when k equals m. The sixth, isHeading, has no partner and must be false for all five
    // modules. Keep both lists in step when adding a kind.
    const Flag kinds[] = {&ModuleFlags::isToggle,    &ModuleFlags::isTextField,
                          &ModuleFlags::isEmpfehler, &ModuleFlags::isWunsch,
                          &ModuleFlags::isPflege,    &ModuleFlags::isHeading};
    const char* const entries[] = {"  1", "940", "980", "992", "970"};
    for (int m = 0; m < 5; ++m) {
        const ModuleFlags flags = Module(QString::fromLatin1(entries[m]))->flags();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ((flags.*kinds[k])(), k == m) << entries[m] << " flag " << k;
        }
        // Entry 970 carries pflicht "n", which must count the same as a missing key; only the
        // first entry has "j".
        EXPECT_EQ(flags.isPflicht(), m == 0) << entries[m];
        EXPECT_FALSE(flags.JaNeinForm()) << entries[m];
    }
}

TEST(ModuleFlagsTest, NoKindIsNamedBeforeTheModuleHasChosenIt) {
    QWidget root;
    // The fields are filled in by hand and nothing sets the module up, so control "a" alone must
    // not make it a toggle, while pflicht and threestate show in the flags right away.
    WindowModule module(&root);
    module.control = QStringLiteral("a");
    module.pflicht = QStringLiteral("j");
    module.threestate = true;
    EXPECT_FALSE(module.flags().isToggle());
    EXPECT_TRUE(module.flags().isPflicht());
    EXPECT_TRUE(module.flags().JaNeinForm());
}

TEST(ModuleAnswerTest, TheAnswerObjectCarriesTheEntryNumberAsItStandsNow) {
    QString entry = QStringLiteral("  7");
    // The answer follows the variable itself and keeps no copy of its text: once entry changes
    // from "  7" to "  8", both the object and the mandatory lookup use the new number. So entry
    // has to outlive answer.
    ModuleAnswer answer(entry);
    const QSet<QString> mandatory{QStringLiteral("  8")};
    answer.SetMandatoryList(&mandatory);
    // Without an argument the object has no antwort key at all, which differs from an empty
    // answer.
    EXPECT_EQ(answer.Object().dump(), R"({"lfdfragebogenentry":"  7"})");
    EXPECT_FALSE(answer.InMandatoryList());
    entry = QStringLiteral("  8");
    EXPECT_EQ(answer.Object(QStringLiteral("j")).dump(),
              R"({"lfdfragebogenentry":"  8","antwort":"j"})");
    EXPECT_TRUE(answer.InMandatoryList());
}

TEST_F(FormTest, AnAnswerWithQuotesAndBackslashesIsShownUnchanged) {
    // In a raw string \n is a backslash and a letter, two characters, and the field has to show
    // them as such and not as a line break.
    Build(OnePage("j", {Entry("  7", "b", "e", "Bemerkung", R"(Sagt "nein" \ C:\n\temp\\x)")}));
    EXPECT_EQ(Module(QStringLiteral("  7"))->field->text(),
              QStringLiteral(R"(Sagt "nein" \ C:\n\temp\\x)"));
}

TEST(InputFieldControl, PutsTheFirstLetterInUpperCase) {
    QLineEdit field;
    // The text is there before the control is attached, so attaching it has to change text already
    // present as well as later typing.
    field.setText(QStringLiteral("müller"));
    new InputFieldControl(&field);
    EXPECT_EQ(field.text(), QStringLiteral("Müller"));
    field.clear();
    // Only the first letter of the whole text changes; the second word keeps its small letter.
    QTest::keyClicks(&field, QStringLiteral("anna maria"));
    EXPECT_EQ(field.text(), QStringLiteral("Anna maria"));
    field.setText(QString());
    EXPECT_TRUE(field.text().isEmpty());
}

TEST(DesignTools, AddCopiesOfTheirTemplateUnderTheirParent) {
    TemplateRegistry registry;
    // The factory parents each root to the widget it is given, so a copy is destroyed together
    // with that parent.
    registry.add(QStringLiteral("Feld"), [](QWidget* parent) {
        auto* root = new QWidget(parent);
        auto* label = new QLabel(QStringLiteral("Name:"), root);
        label->setTextFormat(Qt::PlainText);
        new QLineEdit(root);
        return root;
    });
    QWidget parent;
    new QVBoxLayout(&parent);
    InstantiateFields fields(&registry, QStringLiteral("Feld"), &parent);
    ASSERT_NE(fields.Instantiate(), nullptr);
    ASSERT_NE(fields.Instantiate(), nullptr);
    EXPECT_EQ(parent.layout()->count(), 2);

    InstantiateInputField named(&registry, QStringLiteral("Feld"), &parent);
    QWidget* first = named.Instantiate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->findChild<QLabel*>()->text(), QStringLiteral("Vorname:"));
    // The first copy shows the name that is set when nothing is assigned. A changed fieldName is
    // taken up by the next Instantiate.
    named.fieldName = QStringLiteral("Nachname:");
    EXPECT_EQ(named.Instantiate()->findChild<QLabel*>()->text(), QStringLiteral("Nachname:"));

    InstantiateFields unknown(&registry, QStringLiteral("Gibt es nicht"), &parent);
    EXPECT_EQ(unknown.Instantiate(), nullptr);
    // Two plain and two named copies make 4; the unknown template returned null and must not have
    // added anything to the layout.
    EXPECT_EQ(parent.layout()->count(), 4);
}
