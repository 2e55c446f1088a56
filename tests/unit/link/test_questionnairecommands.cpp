/*
 * Checks which introduction and closing text reach the form when questionnaires are read one after
 * another. Each answer is fed into the reader directly, and the signal questionnaireArrived
 * delivers both the loaded questionnaire and the texts in force. Texts persist from answer to
 * answer until the practice is changed.
 */
#include "link/questionnairecommands.h"
#include "linkfixture.h"

namespace {

const PatData kPatient{"Muster", "Max", "19700101", "1001"};

class QuestionnaireTexts : public LinkTest {
protected:
    // Sets session and login in the state directly, so no login has to be played through.
    QuestionnaireTexts() {
        knowPractice();
        state().sessionID = "S-1";
        state().bLoginOK = true;
        QObject::connect(
            link.get(), &ESConnect::questionnaireArrived, link.get(),
            [this](const FormRequest&, const QuestionnaireLoad& load, const PracticeTexts& texts) {
                arrived << texts;
                // Notes whether the answer itself had an introduction, as opposed to the text kept
                // from before.
                brought << load.einleitung.has_value();
            });
    }

    void load(const QString& korviAnswer) {
        // Puts the link into the state of a request under way, which is when an answer arrives.
        state().bAlreadyCallingEService = true;
        link->Questionnaires().ReadGetAnamResponse(
            practice.answer(korviAnswer), FormRequest{kPatient, "Muster, Max", "1", false});
    }

    QList<PracticeTexts> arrived;
    QList<bool> brought;
};

}  // namespace

TEST_F(QuestionnaireTexts, TheFormGetsTheTextsOfTheLastQuestionnaireThatBroughtThem) {
    // Order matters, since each case builds on the texts left by the previous ones. Introduction
    // and closing text are kept separately: "Hallo" replaces only the first, so "Danke" remains.
    const struct {
        const char* answer;
        QString einleitung;
        QString abschluss;
    } cases[] = {
        {R"({"einleitung": "Willkommen", "hinweis": "Danke", "result": []})", "Willkommen",
         "Danke"},
        // Without texts of its own a questionnaire keeps those of the one before.
        {R"({"result": []})", "Willkommen", "Danke"},
        {R"({"einleitung": "Hallo", "result": []})", "Hallo", "Danke"},
        {R"({"hinweis": "Bis bald", "result": []})", "Hallo", "Bis bald"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const qsizetype before = arrived.size();
        load(QString::fromLatin1(c.answer));
        // Exactly one signal for each answer; this also guards last() below.
        ASSERT_EQ(arrived.size(), before + 1);
        EXPECT_EQ(arrived.last().einleitung, c.einleitung);
        EXPECT_EQ(arrived.last().abschluss, c.abschluss);
        EXPECT_EQ(link->Questionnaires().GetPraxAbschlussText(), c.abschluss);
    }
    // The second questionnaire brought no introduction: the signal carried the kept one.
    EXPECT_EQ(brought, (QList<bool>{true, false, true, false}));
}

TEST_F(QuestionnaireTexts, AnotherPracticeStartsWithoutTheTextsOfTheOneLeft) {
    load(R"({"einleitung": "Willkommen", "hinweis": "Danke", "result": []})");
    overlay.allowAny();
    // Leaving the practice must clear both texts, or the next one would show a foreign greeting.
    link->Relogin(false);
    EXPECT_TRUE(link->Questionnaires().Texts().einleitung.isEmpty());
    EXPECT_TRUE(link->Questionnaires().GetPraxAbschlussText().isEmpty());
}
