/*
 * Checks how the form leads a patient to a missing or wrong answer: the mark and caption at a
 * question, the message texts, the scrolling, and the line under a mistyped date. The guidance
 * tests put the builder on a widget inside a scroll area, run pflichtantwort, which is false while
 * something is missing or wrong, then call ShowMissingAnswer and compare positions in the view.
 * Events are processed between the steps, since Qt carries out much of its layout work through
 * posted events. The tests on leaving a date field and on long answers use the FormTest fixture
 * instead.
 */
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "engine/datefieldcheck.h"
#include "engine/missinganswermark.h"
#include "engine/print/druckbuilder.h"
#include "formfixture.h"
#include "platform/ui/input/wrappinglineedit.h"

namespace {

// One page of `count` yes/no questions; the one numbered `mandatory` must be answered.
ordered_json LongPage(int count, int mandatory) {
    ordered_json results = ordered_json::array();
    results.push_back(Heading("101", "101", "Allgemein"));
    // Numbers run from 1 without padding, so question 27 is looked up as "27". A mandatory of 0
    // matches no question and gives a page where nothing has to be answered.
    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        results.push_back(Entry(number.c_str(), "101", "a", ("Frage " + number).c_str(), "",
                                i == mandatory ? "j" : nullptr));
    }
    return Document("j", std::move(results));
}

// Whether the whole of `widget` lies inside the scroll view's visible part.
bool InSight(const QScrollArea& area, const QWidget* widget) {
    // Mapping into the viewport already takes the scroll position into account. The full rectangle
    // must fit: a widget with one row of pixels cut off at the lower edge does not count as in
    // sight.
    const QRect shown(widget->mapTo(area.viewport(), QPoint()), widget->size());
    return area.viewport()->rect().contains(shown);
}

}  // namespace

// The form in a scroll view of a small tablet's height, as the form screen holds it.
class GuidanceTest : public ::testing::Test {
protected:
    GuidanceTest() {
        area.resize(1024, 600);
        area.setWidgetResizable(true);
        auto* viewport = new QWidget;
        // The layout has to be on the widget before setWidget; Qt warns that content laid out
        // later may not become visible. setWidget then makes the area the owner of the widget.
        new QVBoxLayout(viewport);
        area.setWidget(viewport);
        builder = std::make_unique<LoadUI>(viewport);
        builder->builder().setFormSettings(&settings);
        builder->builder().setPageCounter(&counter);
    }

    void Build(const ordered_json& document) {
        builder->InstantiateUI(document);
        area.show();
        QApplication::processEvents();
    }

    // Searches the whole tree below the scrolled widget at each call, because the label comes and
    // goes with the mark. Null means that no question is captioned at the moment, so a pointer
    // kept from an earlier call says nothing about the present state.
    QLabel* Caption() const { return area.widget()->findChild<QLabel*>("BitteBeantworten"); }

    // Declared first and so destroyed last: builder, which works on the widget inside the area, is
    // gone by then.
    QScrollArea area;
    FixedFormSettings settings;
    RecordingPageCounter counter;
    std::unique_ptr<LoadUI> builder;
};

TEST_F(GuidanceTest, TheMissingAnswerIsScrolledIntoSightFramedAndCaptioned) {
    Build(LongPage(30, 27));
    ASSERT_FALSE(builder->pflichtantwort());
    WindowModule* missing = builder->FindModule(QStringLiteral("27"));
    // The check remembers the module it found unanswered, and that is the one to be marked
    // afterwards.
    ASSERT_EQ(builder->form().mandatory().pflichtFehlModule(), missing);
    // Without this the test could pass with no scrolling at all: thirty questions must overflow
    // the 600-pixel area, so that question 27 starts out of sight.
    ASSERT_FALSE(InSight(area, missing->root()));
    builder->ShowMissingAnswer();
    QApplication::processEvents();
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(InSight(area, missing->root()));
    QLabel* caption = Caption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Bitte beantworten"));
    EXPECT_TRUE(caption->isVisible());
    EXPECT_TRUE(InSight(area, caption));
    // Beside the question: directly above it, at its left edge.
    const QPoint captionAt = caption->mapTo(area.widget(), QPoint());
    const QPoint moduleAt = missing->root()->mapTo(area.widget(), QPoint());
    EXPECT_LT(captionAt.y(), moduleAt.y());
    // Measures the gap between the caption's lower edge and the module's top. A caption at y 500
    // with a height of 20 above a module at y 530 leaves 530 - 520 = 10, well under the limit of
    // 30.
    EXPECT_LT(moduleAt.y() - (captionAt.y() + caption->height()), 30);
    ASSERT_NE(builder->form().mandatory().missingAnswerMark(), nullptr);
    EXPECT_TRUE(builder->form().mandatory().missingAnswerMark()->framed());
    // Drawn, not laid over: the module's rim shows the frame's colour, nothing covers it.
    const QImage drawn = area.viewport()->grab().toImage();
    // Takes a point one pixel in from the left edge at half height, for a module 80 pixels high
    // (1, 40), and maps it into the grabbed view. Widget coordinates serve as image coordinates
    // only while the device pixel ratio is 1.
    const QPoint rim =
        missing->root()->mapTo(area.viewport(), QPoint(1, missing->root()->height() / 2));
    EXPECT_EQ(drawn.pixelColor(rim), QColor(0xa4, 0x00, 0x00));
    EXPECT_EQ(missing->root()->findChild<QWidget*>("FehlendeAntwortRahmen"), nullptr)
        << "a widget over the controls hides them from a screen reader";
    // The frame takes no taps: the answer below it can be given through it.
    QTest::mouseClick(missing->ja(), Qt::LeftButton);
    EXPECT_TRUE(missing->ja()->isChecked());
}

TEST_F(GuidanceTest, TheMarkGoesWhenTheQuestionIsAnsweredAndOnlyThen) {
    Build(LongPage(4, 2));
    ASSERT_FALSE(builder->pflichtantwort());
    builder->ShowMissingAnswer();
    WindowModule* other = builder->FindModule(QStringLiteral("3"));
    // Question 3 is not the one marked, so its answer must leave the caption on question 2 in
    // place.
    QTest::mouseClick(other->nein(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Caption(), nullptr) << "answering another question kept the mark";
    QTest::mouseClick(builder->FindModule(QStringLiteral("2"))->nein(), Qt::LeftButton);
    // No events are processed between the click and this check, so the caption has to be gone as
    // soon as the answer is given.
    EXPECT_EQ(Caption(), nullptr);
    const QWidget* answered = builder->FindModule(QStringLiteral("2"))->root();
    QApplication::processEvents();
    const QImage drawn = area.viewport()->grab().toImage();
    EXPECT_NE(drawn.pixelColor(answered->mapTo(area.viewport(), QPoint(1, answered->height() / 2))),
              QColor(0xa4, 0x00, 0x00))
        << "the frame stayed";
    // Objects released with deleteLater are not destroyed by processEvents when no event loop is
    // running, so these deletions are flushed by hand. Without this step the mark could still
    // exist when the next line asks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(builder->form().mandatory().missingAnswerMark(), nullptr);
    EXPECT_TRUE(builder->pflichtantwort());
}

TEST_F(GuidanceTest, ASecondCheckMarksOnlyTheQuestionMissingNow) {
    // One yes/no question and one text field, both mandatory, so the mark has to move between
    // modules of different kinds.
    Build(Document("j",
                   {Heading("101", "101", "Allgemein"), Entry("  1", "101", "a", "Erste", "", "j"),
                    Entry("  2", "101", "e", "Zweite", "", "j")}));
    ASSERT_FALSE(builder->pflichtantwort());
    builder->ShowMissingAnswer();
    QTest::mouseClick(builder->FindModule(QStringLiteral("  1"))->ja(), Qt::LeftButton);
    // With question 1 answered, question 2 becomes the missing one: the check still fails, but now
    // for another module.
    ASSERT_FALSE(builder->pflichtantwort());
    builder->ShowMissingAnswer();
    QApplication::processEvents();
    // Asks for all captions, because Caption returns a single label and would hide one left over
    // from the first mark.
    const QList<QLabel*> captions = area.widget()->findChildren<QLabel*>("BitteBeantworten");
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(builder->form().mandatory().missingAnswerMark()->parent(),
              builder->FindModule(QStringLiteral("  2"))->root());
    // Typing into a text field has to remove the mark just as a click on a yes/no button does.
    QTest::keyClicks(builder->FindModule(QStringLiteral("  2"))->field, QStringLiteral("Ja"));
    EXPECT_EQ(Caption(), nullptr);
}

TEST_F(GuidanceTest, TheCaptionAndTheMessageComeFromTheChosenLanguage) {
    // The builder was given the address of settings in the constructor, so it is enough to set the
    // language here, ahead of the build.
    settings.english = true;
    Build(LongPage(2, 1));
    ASSERT_FALSE(builder->pflichtantwort());
    // The passed text makes up the first line and the question's own text the second, so the
    // patient can tell which question is meant.
    EXPECT_EQ(builder->form().mandatory().pflichtFehlMessage(QStringLiteral("Missing.")),
              QStringLiteral("Missing.\nFrage 1"));
    builder->ShowMissingAnswer();
    ASSERT_NE(Caption(), nullptr);
    EXPECT_EQ(Caption()->text(), QStringLiteral("Please answer"));
}

TEST_F(GuidanceTest, TheSendsMessageSaysWhatIsWrongWithTheDateAndNamesTheField) {
    // The two inputs go wrong in different ways. 31.02.2024 has the right shape but names a day
    // that February does not have; 3.2.2024 is a real day written without the leading zeros. The
    // first message repeats the typed date, the second explains the expected form.
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"31.02.2024",
         "Den 31.02.2024 gibt es nicht. Bitte prüfen Sie Tag und Monat.\nGeburtsdatum"},
        {"3.2.2024",
         "Bitte geben Sie das Datum als Tag.Monat.Jahr ein, zum Beispiel "
         "15.03.2024.\nGeburtsdatum"},
    };
    for (const auto& c : cases) {
        Build(Document(
            "j", {Heading("101", "101", "Allgemein"), Entry("933", "101", "e", "Geburtsdatum")}));
        QTest::keyClicks(builder->FindModule(QStringLiteral("933"))->field,
                         QString::fromUtf8(c.typed));
        // The entry carries no pflicht, so it is the bad date alone that makes the check fail.
        ASSERT_FALSE(builder->pflichtantwort()) << c.typed;
        // The passed "fehlt" must not appear in the result: for a bad date its own message takes
        // that place, followed by the field's text.
        EXPECT_EQ(builder->form().mandatory().pflichtFehlMessage(QStringLiteral("fehlt")),
                  QString::fromUtf8(c.told));
    }
}

TEST_F(GuidanceTest, ThePrintLayoutShowsThePaperPageOfTheQuestionAndScrollsToIt) {
    ordered_json results = ordered_json::array(
        {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Privat versichert")});
    results.push_back(Heading("  1", "  1", "Anamnese"));
    // The heading already uses number "  1", so the questions start at 2. Question 38 stands close
    // to the end, far enough down to need scrolling.
    for (int i = 2; i <= 40; ++i) {
        const std::string number = std::to_string(i);
        results.push_back(Entry(number.c_str(), "  1", "a", ("Frage " + number).c_str(), "",
                                i == 38 ? "j" : nullptr));
    }
    FormInput input;
    input.druckansicht = true;
    input.documentText = QByteArray::fromStdString(Document("n", results).dump());
    // Print layout is switched on in the input and in the builder, so that both agree when
    // BuildForm runs.
    builder->builder().SetPrintLayout(true);
    builder->builder().setDruckScreen(&area, area.widget());
    ASSERT_TRUE(builder->BuildForm(input).isOk());
    area.show();
    QApplication::processEvents();
    // The form opens on the admission page while question 38 belongs to group "  1", so
    // ShowMissingAnswer has to turn the page before it can scroll to the question.
    ASSERT_FALSE(builder->builder().druck().admissionPage()->page()->isHidden());
    ASSERT_FALSE(builder->pflichtantwort());
    builder->ShowMissingAnswer();
    QApplication::processEvents();
    WindowModule* missing = builder->FindModule(QStringLiteral("38"));
    EXPECT_TRUE(builder->builder().druck().admissionPage()->page()->isHidden());
    EXPECT_TRUE(missing->root()->isVisible());
    EXPECT_TRUE(InSight(area, missing->root()));
    ASSERT_NE(Caption(), nullptr);
    EXPECT_TRUE(InSight(area, Caption()));
}

// The date is checked where it is typed: on leaving the field.
class DateFieldTest : public FormTest {
protected:
    // Builds the form anew at each call, so every table row starts with an untouched field. The
    // second entry, "  2", is there to take the focus in Leave.
    QLineEdit* DateField() {
        Build(Document(
            "j", {Heading("101", "101", "Allgemein"), Entry("933", "101", "e", "Geburtsdatum"),
                  Entry("  2", "101", "e", "Beruf")}));
        return Module(QStringLiteral("933"))->field;
    }
    // Null covers two cases, a field without a check and a check that has not made its line yet;
    // either way nothing has been told. Once made, the line is hidden rather than removed, so
    // tests for its absence later on ask isHidden.
    QLabel* Line(QLineEdit* field) const {
        auto* check = field->findChild<DateFieldCheck*>();
        return check != nullptr ? check->messageLine() : nullptr;
    }
    void Leave(QLineEdit* field) {
        QLineEdit* next = Module(QStringLiteral("  2"))->field;
        next->setFocus();
        QApplication::processEvents();
        // The date check depends on the field losing the focus, so a focus that did not move is
        // reported here and not as a puzzling lack of a message.
        EXPECT_FALSE(field->hasFocus());
    }
};

TEST_F(DateFieldTest, LeavingTheFieldWithNoDateSaysWhatIsWrongUnderTheField) {
    // 29.02.23 has an accepted shape with a two-digit year, but 2023 is no leap year, so it is
    // told as a day that does not exist. 1.1.1990 lacks the leading zeros and "gestern" is no date
    // at all; both get the message about the form.
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"31.02.2024", "Den 31.02.2024 gibt es nicht. Bitte prüfen Sie Tag und Monat."},
        {"29.02.23", "Den 29.02.23 gibt es nicht. Bitte prüfen Sie Tag und Monat."},
        {"1.1.1990", "Bitte geben Sie das Datum als Tag.Monat.Jahr ein, zum Beispiel 15.03.2024."},
        {"gestern", "Bitte geben Sie das Datum als Tag.Monat.Jahr ein, zum Beispiel 15.03.2024."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* field = DateField();
        field->setFocus();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(Line(field), nullptr) << "told while still typing";
        Leave(field);
        QLabel* line = Line(field);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), QString::fromUtf8(c.told));
        // The line's top may not lie above the field's lower edge: a field at y 100 with a height
        // of 40 needs its line at y 140 or further down.
        EXPECT_GE(line->mapTo(field->window(), QPoint()).y(),
                  field->mapTo(field->window(), QPoint()).y() + field->height());
    }
}

TEST_F(DateFieldTest, ARealDateOrAnEmptyFieldIsNeitherToldNorKeepsAnEarlierLine) {
    // 29.02.2024 is real because 2024 is a leap year, 01.01.84 has a two-digit year, and the empty
    // text stands for a date the patient took back.
    for (const char* fine : {"29.02.2024", "01.01.84", ""}) {
        SCOPED_TRACE(fine);
        QLineEdit* field = DateField();
        field->setFocus();
        // April has 30 days, so this brings up a line first; without one there would be nothing
        // for the good input to take away.
        QTest::keyClicks(field, QStringLiteral("31.04.2024"));
        Leave(field);
        ASSERT_NE(Line(field), nullptr);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(fine));
        // Checked while the field still has the focus: the line must go during the correction, and
        // leaving the field afterwards must not bring it back.
        EXPECT_TRUE(Line(field)->isHidden()) << "the corrected date kept its line";
        Leave(field);
        EXPECT_TRUE(Line(field)->isHidden());
    }
}

TEST_F(DateFieldTest, AReadOnlyDateIsNotChecked) {
    Build(Document("j", {Heading("101", "101", "Allgemein"),
                         Entry("947", "101", "e", "Versichert seit", "20200101")}));
    // The field holds a date, yet no check object is attached to it at all, so leaving it cannot
    // produce a message.
    EXPECT_EQ(Module(QStringLiteral("947"))->field->findChild<DateFieldCheck*>(), nullptr);
}

// A long answer can be read back whole in both layouts, and goes out as it was typed.
class LongAnswerTest : public FormTest {};

TEST_F(LongAnswerTest, ATextFieldWrapsItsAnswerAndGrowsWithItInBothLayouts) {
    // Has to be wider than the field in both layouts; a text that fits on one line would leave
    // every height as it was.
    const QString answer = QStringLiteral(
        "Ramipril 5 mg morgens, Metoprolol 47,5 mg morgens und abends, ASS 100 mg mittags, "
        "Simvastatin 20 mg abends, Pantoprazol 40 mg vor dem Fruehstueck, bei Bedarf Ibuprofen "
        "400 mg gegen Kopfschmerzen, seit Mai zusaetzlich Vitamin D");
    const ordered_json document =
        Document("j", {Heading("  1", "  1", "Anamnese"),
                       Entry("  4", "  1", "e", "Welche Medikamente nehmen Sie ein?")});
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        FormInput input;
        input.druckansicht = druck;
        builder->builder().SetPrintLayout(druck);
        Build(input, document);
        ShowPageOf(QStringLiteral("  4"));
        WindowModule* module = Module(QStringLiteral("  4"));
        // The cast gives null for a field of another class, so a plain line edit is caught here
        // before wrapping is asked about.
        auto* field = qobject_cast<WrappingLineEdit*>(module->field.data());
        ASSERT_NE(field, nullptr);
        // Both heights are taken once the page is laid out and before typing, as they are what the
        // growth is measured against.
        const int emptyHeight = field->height();
        const int moduleHeight = module->root()->height();
        field->setFocus();
        QTest::keyClicks(field, answer);
        QApplication::processEvents();
        // A change of size is laid out in two rounds: the field, then the page around it.
        QApplication::processEvents();
        EXPECT_GE(field->lineCount(), 2);
        EXPECT_GT(field->height(), emptyHeight);
        EXPECT_GT(module->root()->height(), moduleHeight) << "the module did not make room";
        // After typing, the cursor stands behind the last character, so this holds only when the
        // last wrapped line is inside the field too.
        EXPECT_TRUE(field->rect().contains(field->wrappedCursorRect()));
        // Compares the whole object: wrapping is a matter of display and must put no line breaks
        // into the answer.
        EXPECT_EQ(AnswerOf(QStringLiteral("  4")),
                  ordered_json({{"lfdfragebogenentry", "  4"}, {"antwort", answer.toStdString()}}));
    }
}

TEST_F(GuidanceTest, TheDateMessageUnderAFieldAtTheBottomOfTheViewComesIntoSight) {
    ordered_json document = LongPage(6, 0);
    // LongPage returns a finished document, so further entries go into its result array. Entry "
    // 7" is the field that takes the focus away from the date.
    document["result"].push_back(Entry("  7", "101", "e", "Beruf"));
    document["result"].push_back(Entry("933", "101", "e", "Datum Ihres letzten Zahnarztbesuchs"));
    Build(document);
    QLineEdit* field = builder->FindModule(QStringLiteral("933"))->field;
    QApplication::processEvents();
    // Entry 933 is the last on the page, so the scroll end puts it at the bottom of the view,
    // where a line added below it falls outside unless the view follows.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    ASSERT_TRUE(InSight(area, field));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("31.02.2024"));
    builder->FindModule(QStringLiteral("  7"))->field->setFocus();
    QApplication::processEvents();
    auto* check = field->findChild<DateFieldCheck*>();
    ASSERT_NE(check, nullptr);
    ASSERT_NE(check->messageLine(), nullptr);
    EXPECT_TRUE(InSight(area, check->messageLine())) << "told out of sight";
}

TEST_F(GuidanceTest, ADateLeftByTurningThePageDoesNotMoveThePageNowShown) {
    // Holds the scroll position of the next page after each run. The real date gives the value to
    // expect, and the impossible one must end at the same place.
    std::vector<int> scrolled;
    for (const char* typed : {"01.02.2024", "31.02.2024"}) {
        ordered_json document = LongPage(8, 0);
        document["result"].push_back(Entry("933", "101", "e", "Datum"));
        document["result"].push_back(Heading("102", "102", "Weiter"));
        for (const char* entry : {"21", "22", "23", "24", "25", "26", "27", "28"}) {
            document["result"].push_back(Entry(entry, "102", "a", "Noch eine Frage"));
        }
        Build(document);
        builder->ShowPage(1);
        QApplication::processEvents();
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QLineEdit* field = builder->FindModule(QStringLiteral("933"))->field;
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        // Turns the page while the date field still has the focus, so the field is left by being
        // hidden and not by a move to another field.
        builder->ShowPage(2);
        QApplication::processEvents();
        scrolled.push_back(area.verticalScrollBar()->value());
    }
    EXPECT_EQ(scrolled[1], scrolled[0]) << "the date's message moved the next page";
}

TEST_F(GuidanceTest, APageWiderThanANarrowScreenKeepsItsLeftEdgeWhenScrolledToTheQuestion) {
    area.resize(500, 600);
    // Content 900 pixels wide in an area of 500 forces sideways scrolling, so moving to question
    // 27 could also shift the page to the right.
    area.widget()->setMinimumWidth(900);
    Build(LongPage(30, 27));
    ASSERT_GT(area.horizontalScrollBar()->maximum(), 0);
    ASSERT_EQ(area.horizontalScrollBar()->value(), 0);
    ASSERT_FALSE(builder->pflichtantwort());
    builder->ShowMissingAnswer();
    QApplication::processEvents();
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0) << "the question text begins off the screen";
    const QWidget* missing = builder->FindModule(QStringLiteral("27"))->root();
    // The page is wider than the view, so InSight, which wants the whole module visible, cannot be
    // used. Only the top edge is checked, from 0 up to but not including the view's height.
    const int top = missing->mapTo(area.viewport(), QPoint()).y();
    EXPECT_GE(top, 0);
    EXPECT_LT(top, area.viewport()->height());
}
