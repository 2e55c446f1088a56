/*
 * Checks how the device language selects the app's texts and how the lookups treat missing keys. A
 * DeviceLocaleOverride sets the language, Global::setLang(Lang()) then fills the tables of the
 * registered Global, and the static lookups read from those tables. The order matters, because a
 * language change after setLang() has no effect on the lookups. AppText sits on top and gives
 * German until a language has been chosen, where Global's own lookups give empty text.
 */
#include "settings/lang.h"

#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "settings/apptext.h"
#include "settings/global.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class LangTest : public ::testing::Test {
protected:
    // The one place where these tests stand in for the device's language.
    void setDeviceLanguage(const QString& code) { language.emplace(registry, code); }
    // The override must be in place before setLang(), which settles the language for later
    // lookups.
    void chooseLanguage(const QString& code) {
        setDeviceLanguage(code);
        Global::setLang(Lang());
    }

    // Declared first so that Global can register on construction and the override can use the
    // registry. Both are destroyed before it.
    AppRegistry registry;
    // Null stores are enough here, because the texts come from Lang and not from saved settings.
    Global global{nullptr, nullptr};
    // emplace() destroys the previous override before it builds the next, so two never overlap
    // within a test.
    std::optional<DeviceLocaleOverride> language;
};

}  // namespace

TEST_F(LangTest, BeforeTheLanguageIsChosenEveryLookupIsEmpty) {
    EXPECT_EQ(Global::GetLStr("pleaseWait"), QString());
    EXPECT_EQ(Global::GetLMStr("unknownError"), QString());
}

// The code is compared exactly: "DE" and "de_DE" get English, just like "fr" or an empty code.
TEST_F(LangTest, OnlyGermanOrDeChooseGerman) {
    const QList<QPair<QString, QString>> cases = {
        {"de", "Bitte warten..."},   {"German", "Bitte warten..."}, {"DE", "Please wait..."},
        {"de_DE", "Please wait..."}, {"en", "Please wait..."},      {"fr", "Please wait..."},
        {"", "Please wait..."},
    };
    for (const auto& [code, expected] : cases) {
        chooseLanguage(code);
        EXPECT_EQ(Global::GetLStr("pleaseWait"), expected) << code.toStdString();
    }
}

TEST_F(LangTest, GermanHasRowsThatEnglishLacks) {
    chooseLanguage("de");
    EXPECT_EQ(Global::GetLStr("anamSearch"), "Auswahl wird geladen...");
    EXPECT_EQ(Global::GetLStr("relogin"), "Erneuter Login Versuch");
    EXPECT_EQ(Global::GetLStr("backToLogin"), "Kehre zum Loginscreen zurück.");

    chooseLanguage("en");
    // A row missing in English reads as empty and does not fall back to the German text.
    for (const char* key : {"anamSearch", "relogin", "backToLogin"}) {
        EXPECT_EQ(Global::GetLStr(key), QString()) << key;
    }
}

// The two lookups use separate tables: "settingsSaved" exists only as a message and "pleaseWait"
// only as a main text, so asking the wrong lookup gives nothing.
TEST_F(LangTest, MainAndMessageLookupsNeverFallBackToEachOther) {
    chooseLanguage("de");
    EXPECT_EQ(Global::GetLStr("settingsSaved"), QString());
    EXPECT_EQ(Global::GetLMStr("settingsSaved"), "Einstellungen gespeichert.");
    EXPECT_EQ(Global::GetLMStr("pleaseWait"), QString());
    EXPECT_EQ(Global::GetLStr("noSuchKey"), QString());
    EXPECT_EQ(Global::GetLStr("PleaseWait"), QString()) << "keys are case-sensitive";
}

TEST_F(LangTest, TextsAreTheExactTextsOfBothLanguages) {
    struct Case {
        const char* key;
        bool message;
        QString german;
        QString english;
    };
    const Case cases[] = {
        {"navHome", false, "Übersicht", "Home"},
        {"logout", false, "Erfolgreich versendet, Sie werden nun ausgeloggt.", "Logout"},
        {"loginkorvi", false, "Verbindung zum Korvi-Server wird aufgebaut",
         "Session to the Korvi-Server is establishing"},
        {"waitMsg", false, "Ihre Anfrage wird bearbeitet..", "The content is loading..."},
        {"serverConnect", false, "Anfrage wird gesendet... Bitte warten",
         "Connecting to server..."},
        {"navSearch", false, "Patientensuche gestartet...", "Search"},
        {"korvias_TDNumberUnknown", true,
         "Unbekannte Trelvo Nr. Bitte überprüfen Sie Ihre Angaben in den \"Einstellungen\".",
         "Unknown Trelvo ID"},
        {"korvias_QueryEmpty", true,
         "Es wurden keine passenden Ergebnisse gefunden. Bitte überprüfen Sie Ihre Eingabe im "
         "Feld \"Name oder Nummer\".",
         "No suitable matches were found."},
        {"korvias_DatabaseError", true, "Der Eintrag wurde in der Korvi Datenbank nicht gefunden",
         "The Entry wasn't found in the Database"},
        {"noConnection", true,
         "Voraussetzung für die Nutzung der Korvi Anamnese APP ist, dass der KorviAppServ "
         "gestartet und eine Internetverbindung vorhanden ist.",
         "Unable to connect to server. Please check your internet connection"},
    };
    for (const char* language : {"de", "en"}) {
        chooseLanguage(language);
        const bool german = QString(language) == "de";
        for (const Case& c : cases) {
            // The message flag picks the lookup, since a key asked for in the wrong table would
            // read as empty.
            const QString text = c.message ? Global::GetLMStr(c.key) : Global::GetLStr(c.key);
            EXPECT_EQ(text, german ? c.german : c.english) << language << " " << c.key;
        }
    }
}

// These counts must be updated whenever a row is added or removed. German has 167 main rows and
// English 164; as every English key also exists in German, the difference is exactly the three
// rows tested above: anamSearch, relogin and backToLogin.
TEST_F(LangTest, TheTablesHoldEveryRowOfTheVocabulary) {
    const Lang lang;
    EXPECT_EQ(lang.languageMainDE.size(), 167);
    EXPECT_EQ(lang.languageMainEN.size(), 164);
    EXPECT_EQ(lang.languageMessageDE.size(), 26);
    EXPECT_EQ(lang.languageMessageEN.size(), 26);
    for (auto it = lang.languageMainEN.constBegin(); it != lang.languageMainEN.constEnd(); ++it) {
        EXPECT_TRUE(lang.languageMainDE.contains(it.key())) << it.key().toStdString();
    }
    // An empty message would leave the user without an explanation, so these keys need text in
    // both languages.
    for (const char* key :
         {"korvias_SessionsIDUnknown", "korvias_TDNumberUnknown", "korvias_SessionIDTimeout",
          "korvias_LoginWrong", "korvias_InputMissing", "korvias_QueryEmpty",
          "korvias_DatabaseError", "sslCheckFailed", "unknownError", "noConnection", "timeOut",
          "signatureFailed"}) {
        EXPECT_FALSE(lang.languageMessageDE.value(key).isEmpty()) << key;
        EXPECT_FALSE(lang.languageMessageEN.value(key).isEmpty()) << key;
    }
}

// Stripping stops at the first character from the end that is not a tab. "mixed" therefore loses
// its last tab but keeps the blank and the tab before it, and leading blanks stay as well.
TEST_F(LangTest, MessageLookupDropsTrailingTabsOnly) {
    chooseLanguage("de");
    global.languageMessage.insert("tabbed", "Text\t\t");
    global.languageMessage.insert("mixed", " Text \t \t");
    global.languageMessage.insert("inner", "A\tB");
    EXPECT_EQ(Global::GetLMStr("tabbed"), "Text");
    EXPECT_EQ(Global::GetLMStr("mixed"), " Text \t ");
    EXPECT_EQ(Global::GetLMStr("inner"), "A\tB");
    global.languageMain.insert("tabbedMain", "Text\t");
    EXPECT_EQ(Global::GetLStr("tabbedMain"), "Text\t") << "the main lookup keeps the text";
}

TEST_F(LangTest, TheLanguageIsReadOnceAtSetLang) {
    chooseLanguage("de");
    // Only the override changes here, without a new setLang(), so the German text must remain.
    setDeviceLanguage("en");
    EXPECT_EQ(Global::GetLStr("cancel"), "Abbruch");
}

// The category lookup gives empty text even for a key that the main table holds.
TEST_F(LangTest, TheCategoryTableIsEmpty) {
    chooseLanguage("de");
    EXPECT_EQ(Global::GetLCStr("pleaseWait"), QString());
    EXPECT_EQ(Global::GetLCStr(""), QString());
}

// Texts that must never be empty: the chosen language's once there is one, German before.
TEST(AppText, GivesTheChosenLanguageAndGermanWhereNoneWasChosen) {
    EXPECT_EQ(AppText::Main("send"), "Senden");  // no Global at all, as in the tool
    EXPECT_EQ(Lang::GermanMain("dotPageOf"), "Seite %1 von %2");
    EXPECT_EQ(Lang::GermanMain("settingsSaved"), QString());  // a message, not a main text
    // Created only now, so that the checks above run without any Global.
    AppRegistry registry;
    Global global{nullptr, nullptr};
    EXPECT_EQ(AppText::Main("send"), "Senden");  // before the language is chosen
    const struct {
        const char* code;
        const char* send;
        const char* marker;
    } cases[] = {{"en", "Send", "*(mandatory)"}, {"de", "Senden", "*(Pflichtfeld)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The override lives for one pass of the loop and is gone before the next language is set.
        DeviceLocaleOverride language(registry, QString::fromLatin1(c.code));
        Global::setLang(Lang());
        EXPECT_EQ(AppText::Main("send"), c.send);
        EXPECT_EQ(AppText::Main("pflichtMarker"), c.marker);
        // The German fallback covers a language not yet chosen, not an unknown key.
        EXPECT_EQ(AppText::Main("noSuchKey"), QString());
    }
}

TEST(AppText, TellsWhetherTheTextsAreGerman) {
    EXPECT_TRUE(AppText::German());  // no language chosen
    AppRegistry registry;
    Global global{nullptr, nullptr};
    // French gets the English texts, so German() must be false for it too.
    for (const auto& [code, german] : {std::pair{"en", false}, {"de", true}, {"fr", false}}) {
        DeviceLocaleOverride language(registry, QString::fromLatin1(code));
        Global::setLang(Lang());
        EXPECT_EQ(AppText::German(), german) << code;
    }
}
