/*
 * Runs whole questionnaire documents from the fixtures directory through the form builder and the
 * text clean-up. The two form tests hand a file's raw bytes to the builder they inherit and then
 * inspect the form it made; the last test skips the builder and parses the document itself to
 * reach the introduction. A build result is asked for isOk before its value is read, and an empty
 * value stands for a document without findings.
 */
#include <QFile>

#include "engine/model/textcleanup.h"
#include "formfixture.h"

namespace {

// A file that cannot be opened fails the test, yet the function still returns, then with an empty
// array: EXPECT records the failure and goes on.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}  // namespace

TEST_F(FormTest, AnAnsweredQuestionnaireSendsEveryStoredAnswerBackUnchanged) {
    const QByteArray text = Fixture("full-answered.json");
    auto built = builder->BuildForm({text});
    ASSERT_TRUE(built.isOk()) << built.error().toStdString();
    EXPECT_TRUE(built.value().empty());
    EXPECT_EQ(builder->form().windows().size(), 7);

    // Counts real comparisons, because a document whose entries were all skipped would otherwise
    // pass without checking anything.
    int compared = 0;
    for (const auto& entry : builder->form().document().results) {
        if (entry.isHeading() || entry.antwort.isEmpty()) {
            continue;
        }
        const auto answer = AnswerOf(entry.lfdfragebogenentry);
        ASSERT_TRUE(answer.has_value()) << entry.lfdfragebogenentry.toStdString();
        EXPECT_EQ((*answer)["antwort"], entry.antwort.toStdString())
            << entry.lfdfragebogenentry.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST_F(FormTest, EveryPracticeFixtureBuildsWithoutFindings) {
    for (const char* name : {"full.json", "ortho.json"}) {
        auto built = builder->BuildForm({Fixture(name)});
        ASSERT_TRUE(built.isOk()) << name;
        EXPECT_TRUE(built.value().empty()) << name;
        EXPECT_FALSE(builder->form().windows().isEmpty()) << name;
        EXPECT_EQ(builder->form().GetWindowsNames().size(), builder->form().windows().size());
    }
}

TEST(PracticeTexts, TheFixtureIntroductionKeepsItsParagraphs) {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/full-answered.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto read = ReadQuestionnaireDocument(file.readAll());
    ASSERT_TRUE(read.isOk());
    const QString shown = CleanPracticeText(read.value().document.einleitung, CleanupForm::Classic);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Liebe Patientin, lieber Patient,\n\nherzlich")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Damit wir Sie sicher und individuell")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Schweigepflicht.\n\n\nIhr Praxisteam")));
}
