#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "formfixture.h"

namespace {

// `pages` pages of three questions each; the last page's first question is mandatory.
ordered_json ManyPages(int pages) {
    ordered_json results = ordered_json::array();
    // Numbers run on across pages, so page p starts at 3 * (p - 1) + 1. With five pages the last
    // one holds 13, 14 and 15, and 13 is the mandatory one.
    int number = 1;
    for (int page = 1; page <= pages; ++page) {
        const std::string key = "P" + std::to_string(page);
        results.push_back(Heading(key.c_str(), key.c_str(), ("Seite " + key).c_str()));
        for (int i = 0; i < 3; ++i) {
            const std::string entry = std::to_string(number++);
            results.push_back(Entry(entry.c_str(), key.c_str(), i == 1 ? "e" : "a", "Frage", "",
                                    page == pages && i == 0 ? "j" : nullptr));
        }
    }
    return Document("j", std::move(results));
}

// Pages with taken-over answers on every page: a yes, a text and a no, the last page's first
// question mandatory.
ordered_json TakenOverPages(int pages) {
    ordered_json document = ManyPages(pages);
    int number = 0;
    for (auto& entry : document["result"]) {
        if (entry["control"] == "g") {
            continue;
        }
        const int kind = number++ % 3;
        entry["antwort"] = kind == 0   ? "j"
                           : kind == 1 ? "Übernommen " + std::to_string(number)
                                       : "n";
    }
    return document;
}

}  // namespace

class FirstPageTest : public FormTest {
protected:
    // Builds with the first page first, without running the event loop.
    void BuildFirstPage(const ordered_json& document) {
        FormInput input;
        input.documentText = QByteArray::fromStdString(document.dump());
        input.firstPageFirst = true;
        // ASSERT_TRUE leaves just this helper, so after a failed build the calling test still runs
        // on.
        ASSERT_TRUE(builder->BuildForm(input).isOk());
    }

    // Modules that exist so far, without finishing the build.
    qsizetype ModulesMade() const { return viewport.findChildren<WindowModule*>().size(); }

    // Enough turns for whatever the builder left to the event loop.
    void RunEventLoop() {
        for (int turn = 0; turn < 50 && !builder->form().IsComplete(); ++turn) {
            QApplication::processEvents();
        }
    }

    // The titles of the pages whose widgets exist, in the viewport's order.
    QStringList PagesMade() const {
        QStringList titles;
        const QLayout* layout = viewport.layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (const QWidget* page = layout->itemAt(i)->widget()) {
                titles.append(page->objectName());
            }
        }
        return titles;
    }
};

TEST_F(FirstPageTest, ShowsTheFirstPageAtOnceAndBuildsOnlyItsNeighbourFromTheEventLoop) {
    QSignalSpy completed(builder.get(), &LoadUI::formCompleted);
    BuildFirstPage(ManyPages(5));
    EXPECT_FALSE(builder->form().IsComplete());
    EXPECT_EQ(builder->form().PageCount(), 5);
    EXPECT_EQ(ModulesMade(), 3);
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_EQ(counter.names, QStringList{"Seite P1"});
    EXPECT_EQ(completed.count(), 0);

    RunEventLoop();
    EXPECT_FALSE(builder->form().IsComplete());
    EXPECT_EQ(PagesMade(), (QStringList{"Seite P1", "Seite P2"}));
    EXPECT_EQ(ModulesMade(), 6);
    EXPECT_EQ(completed.count(), 0);

    builder->form().ensureComplete();
    ASSERT_TRUE(builder->form().IsComplete());
    EXPECT_EQ(ModulesMade(), 15);
    EXPECT_EQ(completed.count(), 1);
    // The same form as one built in one go.
    const ordered_json answers = builder->CollectAnswers();
    Build(ManyPages(5));
    EXPECT_EQ(builder->CollectAnswers(), answers);
    // Five text questions, answered or not, and the one mandatory yes/no question.
    EXPECT_EQ(answers.size(), 6u);
}

TEST_F(FirstPageTest, WhateverNeedsTheWholeFormFinishesTheBuildFirst) {
    const struct {
        const char* what;
        std::function<void(LoadUI&)> act;
    } cases[] = {
        {"the mandatory check", [](LoadUI& b) { EXPECT_FALSE(b.pflichtantwort()); }},
        {"the answers", [](LoadUI& b) { EXPECT_EQ(b.CollectAnswers().size(), 6u); }},
        {"sending", [](LoadUI& b) { b.SendDialog(); }},
        {"the list of pages", [](LoadUI& b) { EXPECT_EQ(b.form().pages().size(), 5); }},
        {"the findings", [](LoadUI& b) { EXPECT_TRUE(b.form().findings().empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildFirstPage(ManyPages(5));
        ASSERT_FALSE(builder->form().IsComplete());
        c.act(*builder);
        EXPECT_TRUE(builder->form().IsComplete());
        EXPECT_EQ(ModulesMade(), 15);
    }
    // The mandatory question on the last page is found there.
    BuildFirstPage(ManyPages(5));
    EXPECT_FALSE(builder->pflichtantwort());
    EXPECT_EQ(builder->pflichFehl(), 5);
    EXPECT_EQ(sent.size(), 1u);
}

// Entries 1-3 are on page 1, 4-6 on page 2 and so on.
TEST_F(FirstPageTest, APageShownOrAnEntryLookedUpBuildsOnlyThatPage) {
    const struct {
        const char* what;
        std::function<void(LoadUI&)> act;
        QStringList pagesMade;
    } cases[] = {
        {"another page", [](LoadUI& b) { b.ShowPage(4); }, {"Seite P1", "Seite P4"}},
        {"an entry's module",
         [](LoadUI& b) {
             WindowModule* module = b.FindModule("13");
             ASSERT_NE(module, nullptr);
             EXPECT_EQ(module->lfdfragenbogenentry, "13");
         },
         {"Seite P1", "Seite P5"}},
        {"an entry's page",
         [](LoadUI& b) { EXPECT_EQ(b.PageOfEntry("8"), 3); },
         {"Seite P1", "Seite P3"}},
        {"an entry not in the form",
         [](LoadUI& b) { EXPECT_EQ(b.FindModule("99"), nullptr); },
         {"Seite P1"}},
        {"a font-size change", [](LoadUI& b) { b.ChangeFontSize(); }, {"Seite P1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildFirstPage(ManyPages(5));
        c.act(*builder);
        EXPECT_FALSE(builder->form().IsComplete());
        EXPECT_EQ(PagesMade(), c.pagesMade);
        EXPECT_EQ(ModulesMade(), 3 * c.pagesMade.size());
    }
}

TEST_F(FirstPageTest, APageShownHasBothNeighboursBuiltInTheNextTurnsAndIsTheOnlyOneVisible) {
    BuildFirstPage(ManyPages(6));
    builder->ShowPage(4);
    EXPECT_TRUE(Module("10")->root()->isVisibleTo(&viewport));
    RunEventLoop();
    EXPECT_EQ(PagesMade(), (QStringList{"Seite P1", "Seite P3", "Seite P4", "Seite P5"}));
    // The neighbours wait hidden; the page shown before is hidden too.
    int visible = 0;
    for (const QWidget* page : builder->form().BuiltPages()) {
        visible += page->isVisibleTo(&viewport) ? 1 : 0;
    }
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(Module("10")->root()->isVisibleTo(&viewport));

    // Only the last page's neighbour is still wanted: page 2, next to neither, waits.
    builder->ShowPage(6);
    RunEventLoop();
    EXPECT_EQ(PagesMade(),
              (QStringList{"Seite P1", "Seite P3", "Seite P4", "Seite P5", "Seite P6"}));
    EXPECT_FALSE(builder->form().IsComplete());
}

// The page's texts take the size of the setting when the page is built, also after a change.
TEST_F(FirstPageTest, APageBuiltAfterAFontSizeChangeTakesTheNewSize) {
    const auto questionSize = [this](const char* entry) {
        for (const QLabel* label : Module(entry)->root()->findChildren<QLabel*>()) {
            if (label->text().contains(u"Frage")) {
                return label->font().pixelSize();
            }
        }
        return -1;
    };
    BuildFirstPage(ManyPages(3));
    const int before = questionSize("1");
    settings.schriftgroesse = 23;
    builder->ChangeFontSize();
    builder->ShowPage(3);
    const int first = questionSize("1");
    EXPECT_NE(first, before);
    EXPECT_GT(first, 0);
    EXPECT_EQ(questionSize("7"), first);
    Build(ManyPages(3));
    EXPECT_EQ(questionSize("7"), first);
}

// A mandatory question on a page never shown counts as answered only when the document's
// taken-over answer fills it.
TEST_F(FirstPageTest, AMandatoryQuestionOnAnUnvisitedPageIsMissingUnlessTakenOver) {
    const struct {
        const char* what;
        ordered_json document;
        bool answered;
        int missingPage;
    } cases[] = {
        {"not taken over", ManyPages(4), false, 4},
        {"taken over", TakenOverPages(4), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.document);
        const bool whole = builder->pflichtantwort();
        BuildFirstPage(c.document);
        EXPECT_EQ(builder->pflichtantwort(), c.answered);
        EXPECT_EQ(whole, c.answered);
        if (!c.answered) {
            EXPECT_EQ(builder->pflichFehl(), c.missingPage);
        }
    }
}

TEST_F(FirstPageTest, ARuleAcrossPagesBuildsTheWholeFormAtOnce) {
    const ordered_json split = Document(
        "j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflichtversichert"),
              Heading("  1", "  1", "Allgemein"), Entry("998", "  1", "a", "Freiwillig")});
    BuildFirstPage(split);
    EXPECT_TRUE(builder->form().IsComplete());
    EXPECT_EQ(ModulesMade(), 2);

    // A pair on one page lets the other pages wait.
    const ordered_json together = Document(
        "j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflichtversichert"),
              Entry("998", "b", "a", "Freiwillig"), Heading("  1", "  1", "Allgemein"),
              Entry("  2", "  1", "a", "Rauchen Sie?")});
    BuildFirstPage(together);
    EXPECT_FALSE(builder->form().IsComplete());
    QTest::mouseClick(Module("999")->ja(), Qt::LeftButton);
    QTest::mouseClick(Module("998")->ja(), Qt::LeftButton);
    EXPECT_FALSE(Module("999")->ja()->isChecked());
}

TEST_F(FirstPageTest, AResetOrANewFormStopsTheBuildOfTheOldOne) {
    BuildFirstPage(ManyPages(5));
    builder->ResetBoegenUI();
    RunEventLoop();
    EXPECT_EQ(ModulesMade(), 0);
    EXPECT_EQ(builder->form().PageCount(), 0);

    BuildFirstPage(ManyPages(5));
    BuildFirstPage(ManyPages(2));
    RunEventLoop();
    EXPECT_EQ(builder->form().PageCount(), 2);
    EXPECT_EQ(ModulesMade(), 6);
}

TEST(FirstPageLifetime, TheFormAreaMayGoWhileTheBuildGoesOn) {
    auto viewport = std::make_unique<QWidget>();
    LoadUI builder(viewport.get());
    FormInput input;
    input.documentText = QByteArray::fromStdString(ManyPages(4).dump());
    input.firstPageFirst = true;
    ASSERT_TRUE(builder.BuildForm(input).isOk());
    viewport.reset();
    // The neighbour's turn comes, then a page shown, then the answers of the whole form.
    for (int turn = 0; turn < 20; ++turn) {
        QApplication::processEvents();
    }
    builder.ShowPage(4);
    EXPECT_EQ(builder.CollectAnswers(), ordered_json::array());
    EXPECT_TRUE(builder.form().IsComplete());
}

TEST_F(FirstPageTest, OnlyTheFirstPageIsMadeUntilItIsWantedButEveryTitleIsKnown) {
    BuildFirstPage(ManyPages(5));
    EXPECT_EQ(viewport.findChildren<WindowDialog*>().size(), 1);
    EXPECT_EQ(builder->form().PageCount(), 5);
    EXPECT_EQ(builder->form().GetWindowsNames(),
              (QStringList{"Seite P1", "Seite P2", "Seite P3", "Seite P4", "Seite P5"}));

    // Made out of order, the pages still stand in the form's order.
    builder->ShowPage(5);
    builder->ShowPage(3);
    EXPECT_EQ(PagesMade(), (QStringList{"Seite P1", "Seite P3", "Seite P5"}));
    QStringList titles;
    for (const QWidget* page : builder->form().pages()) {
        titles.append(page->objectName());
    }
    EXPECT_EQ(titles, builder->form().GetWindowsNames());
    EXPECT_EQ(PagesMade(), builder->form().GetWindowsNames());
    EXPECT_EQ(viewport.findChildren<WindowDialog*>().size(), 5);
    EXPECT_EQ(builder->PageOfEntry("14"), 5);
}

// What the patient took over and what they answered on the first page reaches the practice
// whether the other pages were turned to, built by the send or built in one go.
TEST_F(FirstPageTest, ThePayloadOfAFormSeenOnlyOnItsFirstPageIsThatOfAWholeBuild) {
    const ordered_json document = TakenOverPages(4);
    // Through the modules that exist: looking one up by entry would finish the build.
    const auto answerFirstPage = [this] {
        for (WindowModule* module : viewport.findChildren<WindowModule*>()) {
            if (module->lfdfragenbogenentry == u"1") {
                QTest::mouseClick(module->nein(), Qt::LeftButton);
            } else if (module->lfdfragenbogenentry == u"2") {
                module->field->setText(QStringLiteral("Neu"));
            }
        }
    };
    Build(document);
    answerFirstPage();
    const ordered_json whole = builder->BuildPayload();

    const struct {
        const char* how;
        std::function<void(LoadUI&)> before;
        bool complete;
    } cases[] = {
        {"the send builds every page", [](LoadUI&) {}, false},
        {"the send builds the pages not turned to",
         [](LoadUI& b) {
             b.ShowPage(3);
             b.ShowPage(1);
         },
         false},
        {"the event loop built a neighbour", [this](LoadUI&) { RunEventLoop(); }, false},
        {"every page turned to",
         [this](LoadUI& b) {
             for (int page = 2; page <= 4; ++page) {
                 b.ShowPage(page);
             }
             RunEventLoop();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        BuildFirstPage(document);
        answerFirstPage();
        c.before(*builder);
        ASSERT_EQ(c.complete, builder->form().IsComplete());
        EXPECT_EQ(builder->BuildPayload(), whole);
    }
    // The taken-over answers of the later pages are in it, the first page's own ones too.
    const ordered_json& data = whole["data"];
    ASSERT_EQ(data.size(), 12u);
    EXPECT_EQ(data[0]["antwort"], "n");
    EXPECT_EQ(data[1]["antwort"], "Neu");
    EXPECT_EQ(data[9]["antwort"], "j");
    EXPECT_EQ(data[10]["antwort"], "Übernommen 11");
    EXPECT_EQ(data[11]["antwort"], "n");
}

TEST_F(FirstPageTest, APageBuiltLaterShowsTheTakenOverAnswers) {
    BuildFirstPage(TakenOverPages(3));
    builder->ShowPage(3);
    EXPECT_TRUE(Module("7")->ja()->isChecked());
    EXPECT_EQ(Module("8")->field->text(), QStringLiteral("Übernommen 8"));
    EXPECT_TRUE(Module("9")->nein()->isChecked());
    EXPECT_TRUE(Module("7")->root()->isVisibleTo(&viewport));
    EXPECT_FALSE(Module("1")->root()->isVisibleTo(&viewport));
}

TEST_F(FormTest, EveryBuildIsANewFormAndTheOneBeforeGoesWithItsPages) {
    Build(ManyPages(2));
    const QPointer<BuiltForm> first = &builder->form();
    const QPointer<QWidget> firstPage = builder->form().pages().first();
    ASSERT_FALSE(firstPage.isNull());

    Build(ManyPages(3));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstPage.isNull());
    EXPECT_EQ(builder->form().PageCount(), 3);

    const QPointer<BuiltForm> second = &builder->form();
    builder->ResetBoegenUI();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(builder->form().PageCount(), 0);
    EXPECT_TRUE(builder->CollectAnswers().empty());
    EXPECT_TRUE(viewport.findChildren<WindowDialog*>().isEmpty());
}

// The link hands over the document it parsed; its text is then not read at all.
TEST_F(FormTest, AParsedDocumentIsBuiltWithoutItsText) {
    const ordered_json document = ManyPages(2);
    FormInput input;
    input.document = &document;
    input.documentText = "no JSON";
    input.patID = QStringLiteral("4711");
    const auto built = builder->BuildForm(input);
    ASSERT_TRUE(built.isOk()) << built.error().toStdString();
    EXPECT_EQ(builder->form().PageCount(), 2);
    EXPECT_EQ(builder->BuildPayload()["patnr"], "4711");
    // Neither pointer nor text stays in the form.
    EXPECT_EQ(builder->form().input().document, nullptr);
    EXPECT_TRUE(builder->form().input().documentText.isEmpty());
}
