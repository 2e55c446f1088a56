/*
 * Runs the link on GlobalEnvironment, so that settings, credentials and texts pass through Global
 * to real store files in a temporary directory. The fixture wires the stores, Global, the link and
 * its presenter together, and the tests hand practice answers to the link's readers. They then
 * check both what the link shows and what has reached the stores. The last test compares this
 * environment with MemoryEnvironment, so that tests using the in-memory one can be relied on to
 * behave alike. Global works on plain pointers to the two stores, which therefore have to outlive
 * it.
 */
#include "app/globalenvironment.h"
#include "link/login.h"
#include "link/memoryenvironment.h"
#include "link/session.h"

#include "linkfixture.h"
#include "platform/appregistry.h"
#include "platform/credentialstore.h"
#include "platform/settingsstore.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "support/tempdir.h"

// The link over the app's own stores and text table.
class LinkOverGlobal : public TempDirTest {
protected:
    void SetUp() override {
        // Has to run first, because the store paths below lie in the temporary directory.
        TempDirTest::SetUp();
        settings = std::make_unique<SettingsStore>(path("settings.ini"));
        credentials = std::make_unique<CredentialStore>(path("credentials.json"),
                                                        PasswordHash::ScryptParams{10, 8, 1});
        global = std::make_unique<Global>(settings.get(), credentials.get());
        const Lang lang;
        global->languageMain = lang.languageMainDE;
        global->languageMessage = lang.languageMessageDE;
        ESConnect::Parts parts;
        parts.loop = &loop;
        parts.environment = &environment;
        link = std::make_unique<ESConnect>(std::move(parts));
        presenter = presentLink(*link, overlay, dropDown, indicator);
        // The overlay and the practice both need the link's address, so they are connected after
        // it has been built.
        overlay.setLinkControl(link.get());
        practice.link = link.get();
    }
    // Takes things down against the order of their dependence: the presenter works on the link,
    // and the link reaches Global through its environment.
    void TearDown() override {
        presenter.reset();
        link.reset();
        global.reset();
    }

    // The participant answer comes first, since it gives the link the key with which it reads the
    // session answer.
    void openSession() {
        link->Session().ReadGetParticipant(practice.participantAnswer());
        link->Session().ReadGetStartSessionResponse(practice.answer(
            R"({"mandanten": [{"mdid": 4, "name": "A"}, {"mdid": 5, "name": "B"}],
                "sessionid": "S-9"})"));
        ASSERT_TRUE(link->KorviSessionOK());
    }

    AppRegistry registry;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<Global> global;
    FrameLoop loop;
    RecordingOverlay overlay;
    IndicatorWidget indicator;
    QComboBox dropDown;
    GlobalEnvironment environment;
    PracticeEnd practice;
    std::unique_ptr<ESConnect> link;
    std::unique_ptr<LinkPresenter> presenter;
};

TEST_F(LinkOverGlobal, ALoginReplacesAStoredPasswordByItsHashAndCreatesNone) {
    openSession();
    // The answer with error 0 carries neither name nor password, so the link must be told
    // beforehand what was typed in.
    link->Login().RememberLogin("anna", "erstes");
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
    EXPECT_TRUE(Global::GetKorviLoginPW().isEmpty());
    EXPECT_TRUE(Global::GetKorviLoginOk());

    // With a password already stored, the login does write one: the new password matches
    // afterwards, but its plain text does not appear in the stored value.
    Global::SetKorviLoginPW("alt");
    link->Login().RememberLogin("anna", "neu");
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 0})"));
    EXPECT_TRUE(Global::KorviLoginPWMatches("neu"));
    EXPECT_FALSE(Global::GetKorviLoginPW().contains("neu"));
}

TEST_F(LinkOverGlobal, TheStoredTenantChoiceAndTheTextTableComeFromGlobal) {
    // Set before the session opens, because the choice is applied while the tenants are filled in.
    // Index 1 is the second tenant, hence "5 - B".
    Global::Settings().SetInt("SelectedMandant", 1);
    openSession();
    EXPECT_EQ(dropDown.currentText(), "5 - B");
    overlay.expect(germanMessage("korvias_LoginWrong"));
    link->Login().ReadGetLoginResponse(practice.answer(R"({"error": 4})"));
    // Compares with the literal text; a comparison with the table alone would also hold if both
    // sides were empty.
    EXPECT_EQ(overlay.lastText(), "Die Anmeldedaten sind nicht korrekt.");
}

TEST_F(LinkOverGlobal, StartUpWritesTheDefaultsIntoTheSettingsStore) {
    overlay.allowAny();
    link->Start();
    EXPECT_EQ(settings->get("schriftgroesse"), "40");
    EXPECT_EQ(settings->get("ansicht"), "klassisch");
    EXPECT_FALSE(environment.hasOptionPassword());
    // The password is set after the first query, so the environment must look into the store on
    // each call and not remember its earlier result.
    credentials->set("optionpassword", "1234");
    EXPECT_TRUE(environment.hasOptionPassword());
}

TEST_F(LinkOverGlobal, BothEnvironmentsReadAndWriteTheTypedSettingsAsGlobalDoes) {
    MemoryEnvironment memory({}, {});
    struct Case {
        const char* key;
        const char* value;
        // Two kinds of pointer let one row drive three reads: the member pointer is applied to
        // both environments, the plain one calls Global's static function.
        bool (LinkEnvironment::*read)() const;
        bool (*globalRead)();
        bool expected;
    };
    // The two settings treat odd values in opposite ways. uiColored is true for all but an empty
    // value and the exact text false, so even "False" turns it on. farbuebernahme is true for the
    // exact text true alone, so "True" leaves it off.
    const Case cases[] = {
        {"uiColored", "", &LinkEnvironment::WasUIColored, &Global::WasUIColored, false},
        {"uiColored", "false", &LinkEnvironment::WasUIColored, &Global::WasUIColored, false},
        {"uiColored", "yes", &LinkEnvironment::WasUIColored, &Global::WasUIColored, true},
        {"uiColored", "False", &LinkEnvironment::WasUIColored, &Global::WasUIColored, true},
        {"farbuebernahme", "true", &LinkEnvironment::GetFarbuebernahme, &Global::GetFarbuebernahme,
         true},
        {"farbuebernahme", "True", &LinkEnvironment::GetFarbuebernahme, &Global::GetFarbuebernahme,
         false},
        {"farbuebernahme", "", &LinkEnvironment::GetFarbuebernahme, &Global::GetFarbuebernahme,
         false},
    };
    for (const Case& c : cases) {
        settings->set(c.key, c.value);
        memory.setSetting(c.key, c.value);
        EXPECT_EQ(c.globalRead(), c.expected) << c.key << "=" << c.value;
        EXPECT_EQ((environment.*c.read)(), c.expected) << c.key << "=" << c.value;
        EXPECT_EQ((memory.*c.read)(), c.expected) << c.key << "=" << c.value;
    }

    settings->set("trelvoid", " 93 ");
    memory.setSetting("trelvoid", " 93 ");
    // The blanks around the number must survive: neither environment trims the stored value.
    EXPECT_EQ(environment.GetTrelvoID(), " 93 ");
    EXPECT_EQ(memory.GetTrelvoID(), " 93 ");

    environment.SetKorviLoginOk();
    memory.SetKorviLoginOk();
    EXPECT_TRUE(Global::GetKorviLoginOk());
    EXPECT_EQ(settings->get("korviok"), "1");
    EXPECT_EQ(memory.setting("korviok"), "1");
}
