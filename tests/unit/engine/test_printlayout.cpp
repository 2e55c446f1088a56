/*
 * Builds forms in the print layout from fixture or small inline documents and checks the widgets
 * that result: which page holds which entry, the order of the blocks, texts, sizes, toggle columns
 * and page switching. Most tests set the viewport, font size or buttons first, then build, then
 * measure, because the build takes up what was set before it. Blocks lists a page's top-level
 * widgets in layout order, and TextOf and IndexOfText turn that list into texts and positions.
 * Page numbers count from 1, while the list of windows counts from 0.
 */
#include <QCheckBox>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "engine/model/patientline.h"
#include "engine/print/druckbuilder.h"
#include "engine/print/layoutheightcontrol.h"
#include "printfixture.h"

namespace {

// The widgets of a page in the order the page shows them.
QList<QWidget*> Blocks(const WindowDialog* page) {
    // The page must already have a layout, since the pointer is used without a check.
    QList<QWidget*> blocks;
    QLayout* layout = page->page()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Spacers and nested layouts have no widget and are skipped, so an index into the result
        // counts blocks and can differ from the layout's own index.
        if (QWidget* widget = layout->itemAt(i)->widget()) {
            blocks.append(widget);
        }
    }
    return blocks;
}

// Takes the first label found anywhere below the block, not the block itself. A block without a
// label gives an empty string, the same as a block whose label is empty.
QString TextOf(const QWidget* block) {
    const auto* label = block->findChild<QLabel*>();
    return label != nullptr ? label->text() : QString();
}

// Compares whole texts and returns the first match, or -1. Callers that go on to read the block
// after the match must rule out -1 first, or they would silently look at block 0.
int IndexOfText(const QList<QWidget*>& blocks, const QString& text) {
    for (int i = 0; i < blocks.size(); ++i) {
        if (TextOf(blocks[i]) == text) {
            return int(i);
        }
    }
    return -1;
}

const QString kPrivateTitle = QStringLiteral("Bitte bei einer Privatversicherung angeben:");

TEST_F(PrintTest, AdmissionEntriesGoOnTheFirstPageAndTheHistoryOnTheSecond) {
    BuildPrint(FixtureText("full.json"));
    EXPECT_TRUE(builder->form().IsDruckForm());
    EXPECT_EQ(builder->form().GetWindowsNames(),
              (QStringList{"Patientenaufnahmebogen", "Anamnesebogen"}));
    ASSERT_NE(Admission(), nullptr);
    ASSERT_NE(History(), nullptr);
    EXPECT_FALSE(Admission()->page()->isHidden());
    EXPECT_TRUE(History()->page()->isHidden());
    // Entry numbers are three characters wide and padded with leading spaces, so "  1" must keep
    // its two blanks to be found.
    const struct {
        const char* entry;
        int page;
    } placed[] = {{"999", 1}, {"947", 1}, {"933", 1}, {"  1", 2}, {" 19", 2}, {" 56", 2}};
    for (const auto& c : placed) {
        EXPECT_EQ(builder->PageOfEntry(QString::fromLatin1(c.entry)), c.page) << c.entry;
    }
    // Headings: the admission groups on the first page, the others on the second.
    EXPECT_NE(Admission()->page()->findChild<QWidget*>("Versicherung und Vorsorge"), nullptr);
    // Headings are looked up by object name, which here is the heading's text.
    EXPECT_NE(Admission()->page()->findChild<QWidget*>("Persönliche Daten"), nullptr);
    EXPECT_NE(History()->page()->findChild<QWidget*>("Allgemeine Anamnese"), nullptr);
    // The counterpart to the checks above: a heading that landed on both pages would pass those
    // and fail here.
    EXPECT_EQ(Admission()->page()->findChild<QWidget*>("Allgemeine Anamnese"), nullptr);
    // Answers: the admission page first, then the history page.
    const auto answers = builder->CollectAnswers();
    // Each answer is mapped to the page of its entry, in the order collected. A run such as 1, 1,
    // 2 is sorted and passes; 1, 2, 1 means an admission answer came after a history answer and
    // fails.
    std::vector<int> pages;
    for (const auto& answer : answers) {
        pages.push_back(builder->PageOfEntry(
            QString::fromStdString(answer["lfdfragebogenentry"].get<std::string>())));
    }
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), 1);
    EXPECT_EQ(pages.back(), 2);
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
}

TEST_F(PrintTest, BothPagesCarryTheLetterheadAndTheNotesCloseThem) {
    BuildPrint(FixtureText("full.json"));
    const QList<QWidget*> admission = Blocks(Admission());
    const QList<QWidget*> history = Blocks(History());
    // The sizes are asserted before the fixed indices below are read, so a page with too few
    // blocks ends the test instead of reading past the list.
    ASSERT_GE(admission.size(), 4);
    ASSERT_GE(history.size(), 5);
    EXPECT_EQ(admission[0]->objectName(), "BriefKopf");
    EXPECT_EQ(admission[1]->objectName(), "EinleitungText");
    EXPECT_EQ(admission.back()->objectName(), "AbschlussText");
    EXPECT_TRUE(TextOf(admission.back()).startsWith("Bitte sagen Sie Termine"));
    EXPECT_EQ(history[0]->objectName(), "BriefKopf");
    // The patient line stands between letterhead and introduction on the history page, whereas on
    // the admission page the introduction follows the letterhead directly.
    EXPECT_EQ(history[1]->objectName(), "PatientName");
    EXPECT_EQ(history[2]->objectName(), "EinleitungText");
    EXPECT_EQ(history.back()->objectName(), "AbschlussText");
    EXPECT_TRUE(TextOf(history.back()).startsWith("Vielen Dank"));
    // The letterhead keeps its lines; the patient's names are text, never markup.
    EXPECT_EQ(TextOf(admission[0]).count("<br>"), 2);
    EXPECT_EQ(TextOf(history[1]),
              "<b>Patient: </b>Erika &lt;i&gt;Mustermann&lt;/i&gt;, geb. am: 15.03.1980 / 4711");
}

// Needs no form, so it runs without the fixture and calls the text function directly. The name and
// birth date are joined by a comma, the number follows a slash, and each separator appears only
// when there is something on both sides of it: with only the number 1010 the line is just "1010".
TEST(PrintPatientLine, WhatThePracticeLeftEmptyLeavesNoSeparator) {
    const struct {
        const char* vorname;
        const char* nachname;
        const char* geboren;
        const char* nummer;
        const char* line;
    } cases[] = {
        {"Sören", "Krüger", "21.03.1983", "1010", "Sören Krüger, geb. am: 21.03.1983 / 1010"},
        {"", "Krüger", "21.03.1983", "1010", "Krüger, geb. am: 21.03.1983 / 1010"},
        {"Sören", "Krüger", "", "1010", "Sören Krüger / 1010"},
        {"Sören", "Krüger", "21.03.1983", "", "Sören Krüger, geb. am: 21.03.1983"},
        {"", "", "", "1010", "1010"},
        {" Sören ", "Krüger ", " ", " 1010", "Sören Krüger / 1010"},
        {"", "", "", "", ""},
    };
    // The row with blanks around its values shows that parts are trimmed before they are tested
    // for emptiness: a birth date of one space counts as missing, so the line reads "Sören Krüger
    // / 1010".
    for (const auto& c : cases) {
        FormInput patient;
        // The table holds UTF-8 bytes, so reading them as Latin-1 would garble the umlauts.
        patient.patientVName = QString::fromUtf8(c.vorname);
        patient.patientNName = QString::fromUtf8(c.nachname);
        patient.patientenGebDatum = QString::fromUtf8(c.geboren);
        patient.patID = QString::fromUtf8(c.nummer);
        EXPECT_EQ(patientline::Text(patient, QStringLiteral("geb. am: %1")),
                  QString::fromUtf8(c.line))
            << c.line;
    }
}

TEST_F(PrintTest, ADocumentWithoutPracticeTextsHasOnlyThePatientLine) {
    BuildPrint(
        Document("j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflicht"),
                       Heading("  1", "  1", "Anamnese"), Entry("  2", "  1", "a", "Frage?")}));
    const QList<QWidget*> admission = Blocks(Admission());
    const QList<QWidget*> history = Blocks(History());
    for (const QWidget* block : admission + history) {
        EXPECT_NE(block->objectName(), "BriefKopf");
        EXPECT_NE(block->objectName(), "EinleitungText");
        EXPECT_NE(block->objectName(), "AbschlussText");
    }
    // With no letterhead or introduction above it, the patient line moves up from second place to
    // the very first block.
    EXPECT_EQ(history.first()->objectName(), "PatientName");
}

// The title belongs to whichever tariff entry comes first in the document, not to a fixed entry
// number: the first case starts with 995 and the second with 989, and each expects the title
// directly above that entry.
TEST_F(PrintTest, ThePrivateInsuranceTitleComesOnceBeforeTheFirstTariffEntry) {
    const struct {
        std::vector<const char*> order;
        const char* titled;
    } cases[] = {{{"995", "994", "993", "989"}, "995"}, {{"989", "993", "995"}, "989"}};
    for (const auto& c : cases) {
        ordered_json results = {Heading("b", "b", "Versicherung")};
        for (const char* entry : c.order) {
            results.push_back(Entry(entry, "b", "a", "Tarif"));
        }
        results.push_back(Entry("992", "b", "t", "Wochentag"));
        const ordered_json document = Document("j", results);
        // A second form after the reset shows the title again.
        for (int form = 0; form < 2; ++form) {
            // The second round builds the same document after the reset at the end of the first.
            // If the note that the title was already shown survived the reset, the count below
            // would be 0 in that round.
            BuildPrint(document);
            const QList<QWidget*> blocks = Blocks(Admission());
            EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                                    [](QWidget* b) { return TextOf(b) == kPrivateTitle; }),
                      1);
            const int title = IndexOfText(blocks, kPrivateTitle);
            // Rules out -1 before the block after the title is read.
            ASSERT_GT(title, 0);
            EXPECT_EQ(WindowModule::Of(blocks[title + 1])->lfdfragenbogenentry, c.titled);
            const int heading =
                int(blocks.indexOf(Admission()->page()->findChild<QWidget*>("Versicherung")));
            EXPECT_EQ(TextOf(blocks[heading + 1]),
                      "Bitte bei einer gesetzlichen Krankenkasse angeben:");
            const int wish =
                IndexOfText(blocks,
                            "An welchen Wochentagen und zu welcher Zeit möchten Sie am liebsten "
                            "behandelt werden?");
            ASSERT_GT(wish, 0);
            // The question about preferred weekdays is likewise a block of its own, placed
            // directly above entry 992.
            EXPECT_EQ(WindowModule::Of(blocks[wish + 1])->lfdfragenbogenentry, "992");
            builder->ResetBoegenUI();
        }
    }
}

// On the admission page a yes/no entry of type "a" gets a question mark and a text entry of type
// "e" a colon, so "Telefon" becomes "Telefon:". A text that already ends in a question mark stays
// as it is, and the texts of the history page are left unchanged.
TEST_F(PrintTest, AdmissionQuestionsEndInAColonOrAQuestionMark) {
    BuildPrint(Document(
        "j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflichtversichert"),
              Entry("996", "b", "a", "Kostenerstattung gewählt?"),
              Heading("a", "a", "Persönliche Daten"), Entry("936", "a", "e", "Telefon"),
              Heading("  1", "  1", "Anamnese"), Entry("  2", "  1", "e", "Medikamente"),
              Entry("  3", "  1", "a", "Rauchen Sie")}));
    const struct {
        const char* entry;
        const char* text;
    } cases[] = {{"999", "Pflichtversichert?"},
                 {"996", "Kostenerstattung gewählt?"},
                 {"936", "Telefon:"},
                 {"  2", "Medikamente"},
                 {"  3", "Rauchen Sie"}};
    for (const auto& c : cases) {
        WindowModule* module = Module(QString::fromLatin1(c.entry));
        ASSERT_NE(module, nullptr);
        // The module's stored text and the label on the page are checked separately, because both
        // must carry the added mark.
        EXPECT_EQ(module->fragetext, QString::fromUtf8(c.text)) << c.entry;
        EXPECT_EQ(module->myRichText->text(), QString::fromUtf8(c.text)) << c.entry;
    }
}

TEST_F(PrintTest, FontSizeSetsSpacingTextsRowsAndBoxes) {
    const struct {
        int schriftgroesse;
        int spacing;
        int textBlock;
        int patientLine;
        int registered;
        int rowHeight;
        QSize box;
    } cases[] = {
        {23, 0, 17, 17, 17, 36, QSize(20, 18)},
        {30, 3, 19, 20, 20, 40, QSize(25, 20)},
        {40, 7, 21, 25, 25, 45, QSize(30, 25)},
    };
    for (const auto& c : cases) {
        // The font size has to be set before the build, so each case builds the form anew.
        settings.schriftgroesse = c.schriftgroesse;
        BuildPrint(FixtureText("full.json"));
        // The history page starts out hidden. It is shown and the pending events are run before
        // anything is measured, so that the sizes come from a page that has been laid out.
        builder->RightDruck();
        QApplication::processEvents();
        EXPECT_EQ(History()->page()->layout()->spacing(), c.spacing) << c.schriftgroesse;
        const QList<QWidget*> history = Blocks(History());
        EXPECT_EQ(history[0]->findChild<QLabel*>()->font().pixelSize(), c.textBlock);
        EXPECT_EQ(history[1]->findChild<QLabel*>()->font().pixelSize(), c.patientLine);
        EXPECT_EQ(history.back()->findChild<QLabel*>()->font().pixelSize(), c.textBlock);
        WindowModule* question = Module(QStringLiteral("  1"));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->myRichText->font().pixelSize(), c.registered);
        EXPECT_EQ(question->ja()->font().pixelSize(), c.registered);
        EXPECT_EQ(question->root()->minimumHeight(), c.rowHeight) << c.schriftgroesse;
        // The box of each toggle as the page draws it.
        for (QAbstractButton* toggle : {question->ja(), question->nein()}) {
            // The indicator is measured through the toggle's own style with the toggle passed
            // along, so a style sheet that applies to it is counted in the box size.
            QStyleOptionButton option;
            option.initFrom(toggle);
            const QRect box =
                toggle->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, toggle);
            EXPECT_EQ(box.size(), c.box) << c.schriftgroesse;
        }
    }
}

TEST_F(PrintTest, AdmissionRowsLineTheirTogglesUpAtHalfTheFormWidth) {
    BuildPrint(FixtureText("full.json"));
    for (const char* entry : {"999", "995", "987"}) {
        WindowModule* module = Module(QString::fromLatin1(entry));
        ASSERT_NE(module, nullptr);
        // Half the form: the canvas, as far as the paper page grows.
        const int form = std::min(viewport.width(), Admission()->page()->maximumWidth());
        // Integer division, so an odd form width is rounded down. The width is taken from the
        // smaller of viewport and paper, which keeps the expectation right on a viewport wider
        // than the page.
        EXPECT_EQ(module->myRichText->width(), form / 2) << entry;
        EXPECT_EQ(module->ja()->mapTo(Admission()->page(), QPoint()).x(),
                  Module("999")->ja()->mapTo(Admission()->page(), QPoint()).x());
    }
}

TEST_F(PrintTest, TheJaAndNeinColumnsLineUpOnBothPaperPages) {
    for (const int schriftgroesse : {23, 30, 40}) {
        SCOPED_TRACE(schriftgroesse);
        settings.schriftgroesse = schriftgroesse;
        BuildPrint(FixtureText("full.json"));
        // Takes the toggle as a member function pointer so that one helper measures both columns.
        // It shows the entry's page first, because a hidden page may not have been laid out yet,
        // and gives the x position relative to the page, which makes the two pages comparable.
        const auto column = [this](const char* entry,
                                   QAbstractButton* (WindowModule::*toggle)() const) {
            WindowModule* module = Module(QString::fromLatin1(entry));
            builder->ShowPage(builder->PageOfEntry(module->lfdfragenbogenentry));
            QApplication::processEvents();
            // PageOfEntry counts from 1 and windows() from 0, so entry 999 on page 1 is read from
            // index 0.
            QWidget* page = builder->form()
                                .windows()[builder->PageOfEntry(module->lfdfragenbogenentry) - 1]
                                ->page();
            return (module->*toggle)()->mapTo(page, QPoint()).x();
        };
        // "999" sits on the admission page, " 11" on the history page.
        ASSERT_EQ(builder->PageOfEntry(QStringLiteral("999")), 1);
        ASSERT_EQ(builder->PageOfEntry(QStringLiteral(" 11")), 2);
        EXPECT_EQ(column("999", &WindowModule::ja), column(" 11", &WindowModule::ja));
        EXPECT_EQ(column("999", &WindowModule::nein), column(" 11", &WindowModule::nein));
    }
}

TEST_F(PrintTest, OnAWideScreenJaAndNeinStayOnThePaperBesideTheirQuestion) {
    // Resized before the build so that the form is laid out for the wide screen.
    viewport.resize(2560, 1600);
    BuildPrint(FixtureText("full.json"));
    for (const char* entry : {"999", "995"}) {
        WindowModule* module = Module(QString::fromLatin1(entry));
        QWidget* row = module->root();
        // The right edge of the question in the row's coordinates, the same system the toggles are
        // mapped into below.
        const int questionEnd =
            module->myRichText->mapTo(row, QPoint(0, 0)).x() + module->myRichText->width();
        EXPECT_LE(questionEnd, module->ja()->mapTo(row, QPoint(0, 0)).x())
            << entry << ": the question runs under Ja";
        EXPECT_LE(module->nein()->mapTo(row, QPoint(module->nein()->width(), 0)).x(), row->width())
            << entry << ": Nein lies off the paper";
        // A lower bound as well: without it, a question squeezed to almost nothing would satisfy
        // the two checks above.
        EXPECT_GT(module->myRichText->width(), row->width() / 3) << entry;
    }
}

TEST_F(PrintTest, EveryYesNoQuestionShowsJaAndNeinWhateverThreestateSays) {
    BuildPrint(FixtureText("ortho.json"));
    for (const char* entry : {"  2", "999", "986"}) {
        WindowModule* module = Module(QString::fromLatin1(entry));
        ASSERT_NE(module, nullptr);
        EXPECT_NE(module->ja(), nullptr) << entry;
        EXPECT_NE(module->nein(), nullptr) << entry;
        // A module with the Ja and Nein pair has no single toggle, so code that handles yes/no
        // entries has to go through ja() and nein().
        EXPECT_EQ(module->toggle, nullptr) << entry;
    }
    Module("  2")->ja()->click();
    EXPECT_EQ((*AnswerOf("  2"))["antwort"], "j");
}

TEST_F(PrintTest, TheSendButtonIsUsableOnlyOnTheHistoryPage) {
    QPushButton left;
    QPushButton right;
    QPushButton send;
    // The buttons are handed over before the build, so that their state is already right when the
    // first page appears.
    builder->builder().setDruckButtons(&left, &right, &send);
    BuildPrint(FixtureText("ortho.json"));
    // One flag describes the whole state: with the history page shown, send and left are enabled
    // and right is disabled; with the admission page shown it is the other way round.
    const auto expectShown = [&](bool history) {
        EXPECT_EQ(History()->page()->isHidden(), !history);
        EXPECT_EQ(Admission()->page()->isHidden(), history);
        EXPECT_EQ(send.isEnabled(), history);
        EXPECT_EQ(left.isEnabled(), history);
        EXPECT_EQ(right.isEnabled(), !history);
    };
    expectShown(false);
    // click() does nothing on a disabled button, so this step also depends on right being enabled
    // on the first page.
    right.click();
    expectShown(true);
    left.click();
    expectShown(false);
    // Switching by page number must update the buttons just as the clicks do.
    builder->ShowPage(2);
    expectShown(true);
}

TEST_F(PrintTest, TextModulesGrowInStepsOfTenUntilTwiceTheirLabel) {
    // The height starts at the layout height and grows by 10 until it is at least twice the label.
    // A label of 42 needs 84 and fits at once; 43 needs 86, so 84 becomes 94. From 90, a label of
    // 271 needs 542 and ends at 550.
    const struct {
        float layoutHeight;
        float label;
        float fitted;
    } cases[] = {{84, 0, 84}, {84, 42, 84}, {84, 43, 94}, {90, 270, 540}, {90, 271, 550}};
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutHeightControl::FitHeight(c.layoutHeight, c.label), c.fitted)
            << c.layoutHeight << " " << c.label;
    }
    const QString longText =
        QStringLiteral("Welche Medikamente nehmen Sie regelmäßig ein ").repeated(12);
    BuildPrint(Document("j", {Heading("  1", "  1", "Anamnese"),
                              Entry("  2", "  1", "e", longText.toUtf8().constData()),
                              Entry("  3", "  1", "e", "Kurz")}));
    builder->RightDruck();
    QApplication::processEvents();
    QApplication::processEvents();
    // Returns -1 after recording a failure, because the ASSERT macros work only in functions that
    // return void.
    const auto check = [&](const char* entry) -> int {
        WindowModule* module = Module(QString::fromLatin1(entry));
        auto* control =
            module != nullptr ? module->root()->findChild<LayoutHeightControl*>() : nullptr;
        if (control == nullptr) {
            ADD_FAILURE() << "no fitted text module " << entry;
            return -1;
        }
        const QLabel* label = module->myRichText;
        const int labelHeight = label->heightForWidth(label->width());
        const int height = module->root()->minimumHeight();
        EXPECT_GE(height, 2 * labelHeight) << entry;
        // The height one step earlier must have been too small, which proves that growth stops at
        // the first fit. The 84 covers short labels, whose module never grows: 84 - 10 = 74 is
        // below 84, while a needless step to 94 would fail.
        EXPECT_LT(height - 10, std::max(2 * labelHeight, 84)) << entry;
        EXPECT_EQ((height - 84) % 10, 0) << entry;
        EXPECT_GT(control->textHeight, 0) << entry;
        return height;
    };
    const int tall = check("  2");
    const int shortOne = check("  3");
    // Makes sure the long text really forced growth, here beyond 252; otherwise the checks above
    // could pass without any step being taken.
    EXPECT_GT(tall, 3 * 84);
    EXPECT_EQ(shortOne, 84);
}

TEST_F(PrintTest, TheFirstPageCanShowBeforeTheHistoryPageIsBuilt) {
    FormInput input;
    input.documentText = FixtureText("full.json");
    input.druckansicht = true;
    // With this flag the build returns once the admission page is finished. The history window
    // already exists then but holds no modules until ensureComplete() builds them.
    input.firstPageFirst = true;
    ASSERT_TRUE(builder->BuildForm(input).isOk());
    EXPECT_FALSE(builder->form().IsComplete());
    EXPECT_EQ(Blocks(Admission()).back()->objectName(), "AbschlussText");
    EXPECT_TRUE(History()->results.isEmpty());
    builder->form().ensureComplete();
    EXPECT_FALSE(History()->results.isEmpty());
    EXPECT_EQ(Blocks(History()).back()->objectName(), "AbschlussText");
    EXPECT_TRUE(TextOf(Blocks(History()).back()).startsWith("Vielen Dank"));
}

TEST_F(PrintTest, TheResetDestroysThePrintPages) {
    BuildPrint(FixtureText("ortho.json"));
    // A QPointer turns null when its object is destroyed. The checks follow the reset directly,
    // with no event processing in this test between them.
    const QPointer<QWidget> admission = Admission()->page();
    const QPointer<QWidget> history = History()->page();
    builder->ResetBoegenUI();
    EXPECT_TRUE(admission.isNull());
    EXPECT_TRUE(history.isNull());
    EXPECT_TRUE(builder->form().GetWindowsNames().isEmpty());
    EXPECT_TRUE(builder->CollectAnswers().empty());
}

TEST_F(PrintTest, TheRunsLayoutChoosesThePrintBuildAndInstantiateUiTheClassicOne) {
    const ordered_json document =
        Document("j", {Heading("  1", "  1", "Anamnese"), Entry("  2", "  1", "a", "Frage")});
    // The setting applies to a build that does not ask for a layout itself, whereas InstantiateUI
    // and InstantiateDruckUI each force their own, whatever was built before.
    builder->builder().SetPrintLayout(true);
    Build(FormInput{}, document);
    EXPECT_TRUE(builder->form().IsDruckForm());
    // The print layout has both pages even though this document has only a history heading; the
    // classic build of the same document has a single window named after that heading.
    EXPECT_EQ(builder->form().GetWindowsNames().size(), 2);
    builder->InstantiateUI(document);
    EXPECT_FALSE(builder->form().IsDruckForm());
    EXPECT_EQ(builder->form().GetWindowsNames(), QStringList{"Anamnese"});
    builder->InstantiateDruckUI(document);
    EXPECT_TRUE(builder->form().IsDruckForm());
    EXPECT_EQ(builder->PageOfEntry(QStringLiteral("  2")), 2);
}

}  // namespace
