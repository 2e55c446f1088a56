// A practice's introduction and closing text reads the same in both layouts: the classic
// layout's panels and the print layout's text blocks break its lines in the same places and
// show its tabs, whether the practice typed "\n" and "\t" as a backslash and a letter or
// sent real line breaks.
#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/print/druckbuilder.h"
#include "link/esconnect.h"
#include "link/questionnairecommands.h"
#include "screens/formhost/anamnesescreen.h"

#include "formwindowtest.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Shown {
    std::string introduction;
    std::string closing;
};

// What a reader sees of a label's rich text: its lines and spaces, without the markup.
std::string plain(const QLabel* label) {
    if (label == nullptr)
        return "(no text block)";
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().toStdString();
}

const QLabel* blockText(QWidget* page, const char* block) {
    QWidget* found = page->findChild<QWidget*>(QString::fromLatin1(block));
    return found ? found->findChild<QLabel*>(QStringLiteral("Text")) : nullptr;
}

class PracticeTextLinesTest : public FormWindowTest {
protected:
    void open(bool druck) {
        ASSERT_NO_FATAL_FAILURE(openWindow(druck));
        ASSERT_EQ(window->link().PrintLayout(), druck);
    }

    static nlohmann::ordered_json document(const QString& text) {
        auto json = questionnaireDocument();
        json["einleitung"] = text.toStdString();
        json["hinweis"] = text.toStdString();
        return json;
    }

    // The questionnaire's answer as the link prepares it for the layout of the run.
    Shown show(const QString& text) {
        const bool druck = window->link().PrintLayout();
        const QuestionnaireLoad load = QuestionnaireLoad::Prepare(document(text), !druck, false);
        AnamneseScreen& screen = window->anamneseScreen();
        screen.show();
        EXPECT_TRUE(screen.ShowForm(request(), load, load.einleitung.value_or(QString()),
                                    load.hinweis.value_or(QString()), druck));
        screen.loadUI().form().ensureComplete();
        QApplication::processEvents();
        if (druck) {
            DruckBuilder& print = screen.loadUI().builder().druck();
            return {plain(blockText(print.admissionPage()->page(), "EinleitungText")),
                    plain(blockText(print.historyPage()->page(), "AbschlussText"))};
        }
        screen.Abschluss().panel->show();
        QApplication::processEvents();
        return {plain(screen.EinfuhrungsTextFeld()), plain(screen.AbschlussTextFeld())};
    }
};

}  // namespace

TEST_F(PracticeTextLinesTest, BothLayoutsBreakAPracticeTextsLinesAlike) {
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        // One line break joins the lines; two stay a paragraph.
        {R"(Willkommen\nin unserer Praxis)", "Willkommen in unserer Praxis"},
        {R"(Liebe Patientin,\n\nbitte füllen Sie den Bogen aus.)",
         "Liebe Patientin,\n\nbitte füllen Sie den Bogen aus."},
        {"Erster Absatz\n\n\nZweiter\nTeil", "Erster Absatz\n\n\nZweiter Teil"},
        {R"(Zeile 1\r\nZeile 2)", "Zeile 1 Zeile 2"},
        {R"(Sprechzeiten:\tMo bis Fr\n\nIhr Praxisteam)",
         "Sprechzeiten:    Mo bis Fr\n\nIhr Praxisteam"},
        {R"(<b>Wichtig:\n\nbitte</b> Ausweis mitbringen)", "Wichtig:\n\nbitte Ausweis mitbringen"},
    };
    std::map<std::string, Shown> classic;
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        open(druck);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.written);
            const std::string expected = c.shown;
            const Shown shown = show(QString::fromUtf8(c.written));
            EXPECT_EQ(shown.introduction, expected);
            EXPECT_EQ(shown.closing, expected);
            if (!druck) {
                classic[c.written] = shown;
                continue;
            }
            EXPECT_EQ(shown.introduction, classic[c.written].introduction);
            EXPECT_EQ(shown.closing, classic[c.written].closing);
        }
    }
}

TEST_F(PracticeTextLinesTest, ThePrintLayoutShowsTheMarkupOfALineBrokenTextThroughout) {
    open(true);
    show(QStringLiteral(R"(<b>Bitte beachten:\n\nAusweis mitbringen</b>)"));
    const QLabel* text =
        blockText(window->anamneseScreen().loadUI().builder().druck().admissionPage()->page(),
                  "EinleitungText");
    ASSERT_NE(text, nullptr);
    QTextDocument document;
    document.setHtml(text->text());
    const QTextBlock last = document.lastBlock();
    ASSERT_TRUE(last.isValid());
    QTextCursor cursor(last);
    cursor.movePosition(QTextCursor::EndOfBlock);
    EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("Ausweis mitbringen")));
    EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold) << text->text().toStdString();
}

// The screen flow builds the form with the texts that arrive with the questionnaire; the link
// keeps none of its own here, so any text shown came with the signal.
TEST_F(PracticeTextLinesTest, TheFormShowsThePracticeTextsThatArriveWithTheQuestionnaire) {
    ASSERT_NO_FATAL_FAILURE(open(false));
    ASSERT_TRUE(window->link().Questionnaires().Texts().einleitung.isEmpty());
    receiveForm(request(), questionnaire(), PracticeTexts{"Willkommen bei uns", "Vielen Dank"});
    AnamneseScreen& screen = window->anamneseScreen();
    screen.Abschluss().panel->show();
    QApplication::processEvents();
    EXPECT_EQ(plain(screen.EinfuhrungsTextFeld()), "Willkommen bei uns");
    EXPECT_EQ(plain(screen.AbschlussTextFeld()), "Vielen Dank");
}

// The logo arrives as Base64 text with the questionnaire; both logo images show it 200 wide
// with its proportions, and an unreadable logo of a later questionnaire leaves it in place.
TEST_F(PracticeTextLinesTest, TheQuestionnairesLogoShowsInBothPlacesAndSurvivesABrokenOne) {
    ASSERT_NO_FATAL_FAILURE(open(false));
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    AnamneseScreen& screen = window->anamneseScreen();
    screen.show();
    const auto showWithLogo = [&](const std::string& logo) {
        auto json = questionnaireDocument();
        json["logo"] = logo;
        const QuestionnaireLoad load = QuestionnaireLoad::Prepare(json, true, false);
        EXPECT_TRUE(screen.ShowForm(request(), load, QString(), QString(), false));
        QApplication::processEvents();
    };
    const auto* intro = screen.findChild<QLabel*>(QStringLiteral("einfuehrungLogo"));
    ASSERT_NE(intro, nullptr);
    for (const std::string logo : {png.toBase64().toStdString(), std::string("kein Bild")}) {
        SCOPED_TRACE(logo.substr(0, 12));
        showWithLogo(logo);
        for (const QLabel* label : {intro, static_cast<const QLabel*>(screen.HinweisLogo())}) {
            EXPECT_EQ(label->pixmap().size(), QSize(200, 50));
            EXPECT_EQ(label->size(), QSize(200, 50));
        }
    }
}
