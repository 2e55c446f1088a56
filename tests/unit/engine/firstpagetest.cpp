/*
 * Builds generated multi-page questionnaires with firstPageFirst set and checks that, unless a
 * rule spans pages, just the first page's modules exist when BuildForm returns and the rest follow
 * while events are processed. Fixture tests start through BuildFirstPage, then let the event loop
 * finish the work, call something that needs the whole form, or replace the form. Progress is read
 * from outside, through IsComplete and the number of WindowModule children in the viewport.
 * Processing events before the first check would let later pages in too early.
 */
#include <QAbstractButton>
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

    // The turn limit makes a build that does not complete end in a failed check instead of a hang,
    // so callers must check the state afterwards.
    void RunEventLoopUntilComplete() {
        for (int turn = 0; turn < 1000 && !builder->IsComplete(); ++turn) {
            QApplication::processEvents();
        }
    }
};

TEST_F(FirstPageTest, ShowsTheFirstPageAtOnceAndBuildsTheOthersFromTheEventLoop) {
    // Attached before the build, so a completion signalled inside BuildForm would also be counted
    // and break the zero expected below.
    QSignalSpy completed(builder.get(), &LoadUI::formCompleted);
    BuildFirstPage(ManyPages(5));
    EXPECT_FALSE(builder->IsComplete());
    EXPECT_EQ(builder->PageCount(), 5);
    // Headings add no modules: P1 gives 3, and the full form comes to 5 * 3 = 15.
    EXPECT_EQ(ModulesMade(), 3);
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_EQ(counter.names, QStringList{"Seite P1"});
    EXPECT_EQ(completed.count(), 0);

    RunEventLoopUntilComplete();
    ASSERT_TRUE(builder->IsComplete());
    EXPECT_EQ(ModulesMade(), 15);
    EXPECT_EQ(completed.count(), 1);
    // The same form as one built in one go.
    const ordered_json answers = builder->CollectAnswers();
    // This build replaces the form on the same builder, so the answers had to be copied out first.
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
        {"another page", [](LoadUI& b) { b.ShowPage(4); }},
        {"a font-size change", [](LoadUI& b) { b.ChangeFontSize(); }},
        {"an entry's module", [](LoadUI& b) { EXPECT_NE(b.FindModule("13"), nullptr); }},
        {"the findings", [](LoadUI& b) { EXPECT_TRUE(b.findings().empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildFirstPage(ManyPages(5));
        // Shows that the form is still partial before the call. No events are processed here, so
        // the completion checked afterwards must come from act itself.
        ASSERT_FALSE(builder->IsComplete());
        c.act(*builder);
        EXPECT_TRUE(builder->IsComplete());
        EXPECT_EQ(ModulesMade(), 15);
    }
    // The mandatory question on the last page is found there.
    BuildFirstPage(ManyPages(5));
    EXPECT_FALSE(builder->pflichtantwort());
    EXPECT_EQ(builder->pflichFehl(), 5);
    // The list collects over the whole test and SendDialog ran once, so neither the mandatory
    // check nor collecting answers may send anything.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(FirstPageTest, ARuleAcrossPagesBuildsTheWholeFormAtOnce) {
    // The entries 999 and 998 depend on each other and sit on different pages here, so both
    // modules must exist when BuildForm returns.
    const ordered_json split = Document(
        "j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflichtversichert"),
              Heading("  1", "  1", "Allgemein"), Entry("998", "  1", "a", "Freiwillig")});
    BuildFirstPage(split);
    EXPECT_TRUE(builder->IsComplete());
    EXPECT_EQ(ModulesMade(), 2);

    // A pair on one page lets the other pages wait.
    const ordered_json together = Document(
        "j", {Heading("b", "b", "Versicherung"), Entry("999", "b", "a", "Pflichtversichert"),
              Entry("998", "b", "a", "Freiwillig"), Heading("  1", "  1", "Allgemein"),
              Entry("  2", "  1", "a", "Rauchen Sie?")});
    BuildFirstPage(together);
    EXPECT_FALSE(builder->IsComplete());
    QTest::mouseClick(Module("999")->ja(), Qt::LeftButton);
    // Ticking ja on 998 must clear the ja just set on 999.
    QTest::mouseClick(Module("998")->ja(), Qt::LeftButton);
    EXPECT_FALSE(Module("999")->ja()->isChecked());
}

TEST_F(FirstPageTest, AResetOrANewFormStopsTheBuildOfTheOldOne) {
    BuildFirstPage(ManyPages(5));
    builder->ResetBoegenUI();
    // Events run after the reset so that a page step left over from the old form would show up as
    // modules.
    RunEventLoopUntilComplete();
    EXPECT_EQ(ModulesMade(), 0);
    EXPECT_EQ(builder->PageCount(), 0);

    BuildFirstPage(ManyPages(5));
    // Replaces the first form while its later pages are still due. Two pages give 2 * 3 = 6
    // modules, and leftovers would raise that count.
    BuildFirstPage(ManyPages(2));
    RunEventLoopUntilComplete();
    EXPECT_EQ(builder->PageCount(), 2);
    EXPECT_EQ(ModulesMade(), 6);
}

TEST(FirstPageLifetime, TheFormAreaMayGoWhileTheBuildGoesOn) {
    auto viewport = std::make_unique<QWidget>();
    LoadUI builder(viewport.get());
    FormInput input;
    input.documentText = QByteArray::fromStdString(ManyPages(4).dump());
    input.firstPageFirst = true;
    ASSERT_TRUE(builder.BuildForm(input).isOk());
    // Destroyed with pages still due, while the builder lives on. The build must still complete,
    // and the answers are an empty array because the modules went with their parent.
    viewport.reset();
    for (int turn = 0; turn < 100 && !builder.IsComplete(); ++turn) {
        QApplication::processEvents();
    }
    EXPECT_TRUE(builder.IsComplete());
    EXPECT_EQ(builder.CollectAnswers(), ordered_json::array());
}
