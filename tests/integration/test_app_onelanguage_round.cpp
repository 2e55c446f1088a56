// The whole round against practice-sim on a device set to English and on one set to German:
// at every step (login, search, the patient's choice, the selection, the form, the closing
// text, the signature screen, the messages on the way) no shown text of the app's own belongs
// to the other language's table. What the practice sends (tenants, patients, questionnaire
// titles and texts) stands aside.
#include "integration/patientroundfixture.h"

#include "app/mainwindow.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "link/esconnect.h"
#include "link/formrequest.h"
#include "link/patdata.h"
#include "link/questionnairelist.h"
#include "link/questionnaireload.h"
#include "link/tenantlist.h"
#include "platform/ui/elements/handlerbutton.h"
#include "platform/ui/signature/signaturepad.h"
#include "platform/ui/signature/signaturepadbridge.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/options/optionpassword.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "screens/staffflow/loginscreen.h"
#include "support/languagecheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts from the practice are collected while the round runs. At each step the texts on screen are
// compared with the device language, leaving the collected ones aside.
class OneLanguageRound : public PatientSide {
protected:
    // The old window is closed before the language changes, and the new one is built under the new
    // language. The practice's texts can only be noted after that, since the link belongs to the
    // window.
    void openIn(const QString& code) {
        window.reset();
        language.emplace(registry, code);
        openWindow();
        german = code == QLatin1String("de");
        notePracticeTexts();
    }

    // Whatever the practice sends is its own; it is noted as it arrives.
    void notePracticeTexts() {
        ESConnect& link = window->link();
        // The window is the context object of all four connections, so they end with it and the
        // next round connects afresh without noting anything twice.
        QObject::connect(&link, &ESConnect::tenantsChanged, window.get(),
                         [this](const QList<Tenant>& tenants, int) {
                             for (const Tenant& tenant : tenants)
                                 practice << tenant.name << tenant.caption() << tenant.number;
                         });
        QObject::connect(&link, &ESConnect::patientsFound, window.get(),
                         [this](const QList<PatData>& patients) {
                             // Noted in parts and also joined as last name, comma, first name, so
                             // that a patient shown as one text is covered too.
                             for (const PatData& p : patients)
                                 practice << p.lastName << p.firstName << p.gebDat << p.id
                                          << p.lastName + QStringLiteral(", ") + p.firstName;
                         });
        QObject::connect(&link, &ESConnect::questionnaireListArrived, window.get(),
                         [this](const PatData&, const QuestionnaireList& list) {
                             for (const QuestionnaireListEntry& entry : list.entries)
                                 practice << entry.bezeichnung << entry.name() << entry.anamDatum;
                         });
        QObject::connect(&link, &ESConnect::questionnaireArrived, window.get(),
                         [this](const FormRequest& request, const QuestionnaireLoad& load) {
                             practice << request.patientName;
                             LanguageCheck::CollectStrings(load.document, practice);
                             // Both texts are optional and are noted only if the questionnaire
                             // brings them.
                             for (const auto& text : {load.einleitung, load.hinweis})
                                 if (text)
                                     practice << *text;
                         });
    }

    // What every shown window says now, and the overlay's messages since the last look.
    void expectOneLanguage(const std::string& step) {
        SCOPED_TRACE(step);
        // Works on trimmed copies, so blanks around a text from the practice do not matter.
        QSet<QString> plain;
        for (const QString& text : std::as_const(practice))
            plain << text.trimmed();
        const LanguageCheck check(german, plain);
        QStringList texts = LanguageCheck::ShownTexts();
        texts << QStringList(seen.cbegin(), seen.cend());
        // Emptied after each look, so a message is charged to the step in which it appeared and
        // not to later ones as well.
        seen.clear();
        int ownCount = 0;
        const QStringList found = check.Strays(texts, &ownCount);
        EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(" | ")).toStdString();
        // At least one text of the app's own must have been recognised. Otherwise an empty list of
        // strays would prove nothing.
        EXPECT_GT(ownCount, 0);
    }

    bool german = true;
    // Kept over both rounds: what the practice sent in the first is still set aside in the second.
    QSet<QString> practice;
};

}  // namespace

TEST_F(OneLanguageRound, EveryStepOfTheRoundSpeaksTheDeviceLanguageOnly) {
    // A patient each: the first round's answers would lead the second to the take-over question.
    const struct {
        const char* code;
        const char* patient;
    } cases[] = {{"en", "1003"}, {"de", "1005"}};
    for (const auto& [code, patient] : cases) {
        SCOPED_TRACE(code);
        openIn(QString::fromLatin1(code));
        setSignatureSetting(true);
        ASSERT_TRUE(
            runUntil([this] { return window->loginScreen().mandantDropDown()->count() > 1; }));
        expectOneLanguage("login");
        // The session has to be open and the overlay closed before the login is tried.
        ASSERT_TRUE(runUntil(
            [this] { return window->link().KorviSessionOK() && !window->overlay().IsOpen(); }));
        QAbstractButton* later = window->practice().passwordWindows().cancelCreateButton;
        expectOneLanguage("the offer of an options password");
        // The offer may be missing or hidden. It is put away only if it is really on screen.
        if (later && later->isVisible())
            tap(later);
        LoginScreen& login = window->loginScreen();
        type(login.loginNameInputField(), QStringLiteral("empfang"));
        // A wrong password on purpose, to bring up the message of a refused login.
        type(login.loginPwInputField(), QStringLiteral("falsch"));
        tap(login.loginButton());
        ASSERT_TRUE(runUntil([this] { return window->overlay().IsOpen(); }, 10));
        // The overlay can be open before its button shows, as with a progress message. The visible
        // button marks the message that waits for an answer.
        ASSERT_TRUE(runUntil([this] { return window->overlay().GetButton()->isVisible(); }, 10));
        expectOneLanguage("a refused login");
        tap(window->overlay().GetButton());
        // The name stays in its field after a refused login, so both fields are emptied before
        // openForm logs in properly.
        login.loginNameInputField()->clear();
        login.loginPwInputField()->clear();
        openForm(QString::fromLatin1(patient));
        expectOneLanguage("the form");
        goToLastPage();
        // Nothing is answered yet, so this press leads to the message about mandatory answers
        // instead of the closing text.
        pressSend();
        ASSERT_TRUE(runUntil([this] { return window->overlay().IsOpen(); }, 5));
        expectOneLanguage("a mandatory answer missing");
        tap(window->overlay().GetButton());
        // With the mandatory questions answered, the second press on the last page gets through to
        // the closing text.
        answerMandatory();
        goToLastPage();
        pressSend();
        const AbschlussTextPanel& closing = window->anamneseScreen().Abschluss();
        ASSERT_TRUE(closing.panel->isVisible());
        expectOneLanguage("the closing text");
        tap(closing.weiter);
        SignaturePadBridge& bridge = window->patientRound().SignatureBridge();
        // The pad pointer can still be null while the signature screen is opening, so it is tested
        // first.
        ASSERT_TRUE(runUntil([&] { return bridge.pad() && bridge.pad()->isVisible(); }, 5));
        expectOneLanguage("the signature screen");
        signOnPad();
        // The signature sets off the sending, and the login screen returns only once that has gone
        // through. Messages noted on the way are judged in the check that follows.
        ASSERT_TRUE(runUntil([this] { return screen() == ManageLogin::Screen::Login; }, 30));
        expectOneLanguage("sent, back at the login");
    }
}
