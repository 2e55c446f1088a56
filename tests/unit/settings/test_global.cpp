/*
 * Checks Global's static accessors and the start-up defaults against real settings and credential
 * files in a temporary folder. The fixture builds a Root whose Global registers itself on
 * construction; static calls then find that object through the registry. A test can therefore
 * write through Global and read the raw store, or the reverse. Building a new Root on the same
 * folder plays an app restart, which is how persistence is checked. Tests that provoke soft
 * asserts hold an ExpectedSoftAsserts while they do so.
 */
#include "settings/global.h"

#include "platform/appregistry.h"
#include "platform/credentialstore.h"
#include "platform/settingsstore.h"
#include "settings/startupdefaults.h"
#include "support/softassertfailure.h"
#include "support/tempdir.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every Root passes these same parameters, so the credential store opened after a restart is
// configured like the one that wrote the hash.
PasswordHash::ScryptParams ScryptCheap() {
    return {10, 8, 1};
}

// The start-up defaults over the registered Global's store.
bool ApplyStartupDefaults(const StartupDefaults::Hooks& hooks = {}) {
    // The handle comes from the registered Global, so a Root must exist before this is called.
    // Both lambdas capture a copy of it and so reach the same store.
    const KeyedSettings settings = Global::Settings();
    // True means the stored layout is exactly "druck"; a first start or another text gives false.
    return StartupDefaults::apply(
        [settings](const QString& key) { return settings.Get(key); },
        [settings](const QString& key, const QString& value) { settings.Set(key, value); }, hooks);
}

// What a composition root builds for Global: its registry, the stores and the Global itself.
struct Root {
    explicit Root(const QString& folder)
        : settings(std::make_unique<SettingsStore>(folder + "/settings.ini")),
          credentials(
              std::make_unique<CredentialStore>(folder + "/credentials.json", ScryptCheap())),
          global(std::make_unique<Global>(settings.get(), credentials.get())) {}

    // The declaration order matters. The registry must exist when Global's constructor registers,
    // and the stores before their raw pointers are handed over. Destruction runs in reverse, so
    // Global goes before the stores and the registry it relies on.
    AppRegistry registry;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<CredentialStore> credentials;
    std::unique_ptr<Global> global;
};

// Keeps one Root alive for the test. The settings and global pointers are borrowed from it and
// dangle after root.reset() until SetUp() has run again.
class GlobalTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        root = std::make_unique<Root>(path());
        settings = root->settings.get();
        global = root->global.get();
    }

    // A fresh start of the app on the same files.
    void restart() {
        // The old Root must go first: the assignment in SetUp() would otherwise build the new one
        // while the old is still registered and using the same files.
        root.reset();
        SetUp();
    }

    std::unique_ptr<Root> root;
    SettingsStore* settings = nullptr;
    Global* global = nullptr;
};

}  // namespace

TEST_F(GlobalTest, AFreshInstallationReadsAsNothingSet) {
    EXPECT_EQ(Global::GetTrelvoID(), QString());
    EXPECT_FALSE(Global::ToggleSignature());
    EXPECT_FALSE(Global::GetFarbuebernahme());
    EXPECT_FALSE(Global::WasUIColored());
    EXPECT_FALSE(Global::GetKorviLoginOk());
    EXPECT_FALSE(Global::GetShowKorviConnect());
    EXPECT_EQ(Global::GetKorviLoginPW(), QString());
    // With no hash stored, even an empty password must not count as a match.
    EXPECT_FALSE(Global::KorviLoginPWMatches(""));
    EXPECT_EQ(global->searchMaxCount, 50);
    EXPECT_FALSE(global->signatureOn);
    EXPECT_EQ(global->praxColor, QColor(0, 0, 0, 0));
}

// Two flags are on for "true", two for "1", and uiColored for any text here except empty and
// "false". Nothing is trimmed or case-folded, so "true " reads as off while "False" turns
// uiColored on.
TEST_F(GlobalTest, FlagAccessorsCompareTheStoredTextExactly) {
    struct Case {
        const char* key;
        const char* value;
        bool (*read)();
        bool expected;
    };
    const Case cases[] = {
        {"signature", "true", &Global::ToggleSignature, true},
        {"signature", "True", &Global::ToggleSignature, false},
        {"signature", "1", &Global::ToggleSignature, false},
        {"signature", "false", &Global::ToggleSignature, false},
        {"farbuebernahme", "true", &Global::GetFarbuebernahme, true},
        {"farbuebernahme", "true ", &Global::GetFarbuebernahme, false},
        {"uiColored", "false", &Global::WasUIColored, false},
        {"uiColored", "", &Global::WasUIColored, false},
        {"uiColored", "true", &Global::WasUIColored, true},
        {"uiColored", "yes", &Global::WasUIColored, true},
        {"uiColored", "False", &Global::WasUIColored, true},
        {"korviok", "1", &Global::GetKorviLoginOk, true},
        {"korviok", "true", &Global::GetKorviLoginOk, false},
        {"showKorviConnect", "1", &Global::GetShowKorviConnect, true},
        {"showKorviConnect", "0", &Global::GetShowKorviConnect, false},
    };
    for (const Case& c : cases) {
        // Writing past Global's own setters lets the rows hold texts such as "True" or "yes".
        settings->set(c.key, c.value);
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.value;
    }
}

TEST_F(GlobalTest, WritersStoreTheExactTextsUnderTheirKeys) {
    Global::SetTrelvoID(" 12 34 ");
    Global::SetKorviLoginOk();
    Global::SetShowKorviConnect(true);
    // Reading the raw store proves that the blanks in the id survive and that the flag is saved as
    // "1", the text its reader compares with.
    EXPECT_EQ(settings->get("trelvoid"), " 12 34 ");
    EXPECT_EQ(Global::GetTrelvoID(), " 12 34 ");
    EXPECT_EQ(settings->get("korviok"), "1");
    EXPECT_EQ(settings->get("showKorviConnect"), "1");
    Global::SetShowKorviConnect(false);
    EXPECT_EQ(settings->get("showKorviConnect"), "0");

    restart();
    EXPECT_EQ(Global::GetTrelvoID(), " 12 34 ");
    EXPECT_TRUE(Global::GetKorviLoginOk());
}

TEST_F(GlobalTest, TheKorviPasswordIsKeptAsAHashThatMatchesOnlyTheRightPassword) {
    Global::SetKorviLoginPW("praxis");
    // The stored text must not reveal the password, so a check has to go through
    // KorviLoginPWMatches(), which respects case.
    EXPECT_FALSE(Global::GetKorviLoginPW().isEmpty());
    EXPECT_FALSE(Global::GetKorviLoginPW().contains("praxis"));
    EXPECT_TRUE(Global::KorviLoginPWMatches("praxis"));
    EXPECT_FALSE(Global::KorviLoginPWMatches("Praxis"));

    restart();
    EXPECT_TRUE(Global::KorviLoginPWMatches("praxis"));
}

// Alpha comes last in the longer forms: "#1A2B3C80" has alpha 0x80, whereas Qt's own eight-digit
// form puts alpha first. Short forms double each digit, so "#abc8" becomes aa, bb, cc, 88. Text
// that cannot be parsed gives transparent black.
TEST_F(GlobalTest, GetPraxColorParsesHtmlColoursAndStoresTheResult) {
    struct Case {
        const char* text;
        QColor expected;
    };
    const Case cases[] = {
        {"#1A2B3C", QColor(0x1a, 0x2b, 0x3c, 255)},
        {"#1a2b3c", QColor(0x1a, 0x2b, 0x3c, 255)},
        {"#abc", QColor(0xaa, 0xbb, 0xcc, 255)},
        {"#1A2B3C80", QColor(0x1a, 0x2b, 0x3c, 0x80)},
        {"#abc8", QColor(0xaa, 0xbb, 0xcc, 0x88)},
        {"red", QColor(255, 0, 0, 255)},
        {"", QColor(0, 0, 0, 0)},
        {"#12345", QColor(0, 0, 0, 0)},
        {"1A2B3C", QColor(0, 0, 0, 0)},
        {"#GGGGGG", QColor(0, 0, 0, 0)},
        {"not a colour", QColor(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        settings->set("PraxColor", c.text);
        // This differs from every expected colour, so a praxColor left untouched fails the test.
        // The result must be stored even when parsing failed.
        global->praxColor = QColor(1, 2, 3, 4);
        const QColor parsed = Global::GetPraxColor();
        EXPECT_EQ(parsed.rgba(), c.expected.rgba()) << c.text;
        EXPECT_EQ(parsed.alpha(), c.expected.alpha()) << c.text;
        EXPECT_EQ(global->praxColor.rgba(), c.expected.rgba()) << c.text;
    }
}

TEST_F(GlobalTest, TheSendButtonStatusFollowsTheRegisteredButton) {
    EXPECT_FALSE(Global::GetSendButtonStatus()) << "no button registered";

    QWidget panel;
    // The panel owns the button. Deleting it by hand below also takes it out of the panel's
    // children, so it is not freed twice.
    auto* button = new QPushButton(&panel);
    button->setObjectName("SendButton");
    Global::RegisterSendButton(button);
    EXPECT_TRUE(Global::GetSendButtonStatus());
    button->setEnabled(false);
    EXPECT_FALSE(Global::GetSendButtonStatus());
    button->setEnabled(true);
    // Qt disables children along with their parent, so the status changes without a call on the
    // button itself.
    panel.setEnabled(false);
    EXPECT_FALSE(Global::GetSendButtonStatus()) << "a panel that refuses input disables it";
    panel.setEnabled(true);

    // Global must notice that the registered button is gone and not go on using the old pointer.
    delete button;
    EXPECT_FALSE(Global::GetSendButtonStatus());
}

TEST_F(GlobalTest, InstanceIsTheObjectTheRootCreatedNamedGlobalUntilItIsGone) {
    ASSERT_EQ(Global::Instance(), global);
    EXPECT_EQ(global->objectName(), "Global");
    EXPECT_TRUE(global->isRegistered());

    // From here on the global member dangles, so only the static lookup may be used.
    root.reset();
    EXPECT_EQ(Global::Instance(), nullptr) << "nothing is created on demand";
}

TEST_F(GlobalTest, ASecondGlobalOfTheSameRootStaysUnregistered) {
    // The counter must exist before the second Global, because the soft assert is raised during
    // construction.
    ExpectedSoftAsserts secondOfItsKind;
    Global second(settings, nullptr);
    EXPECT_EQ(secondOfItsKind.count(), 1);
    EXPECT_FALSE(second.isRegistered());
    EXPECT_EQ(Global::Instance(), global);
    // An unregistered Global still has fields of its own, and changing them leaves the registered
    // one alone.
    second.praxColor = QColor(9, 9, 9);
    EXPECT_EQ(global->praxColor, QColor(0, 0, 0, 0));
}

TEST_F(GlobalTest, TheNextRootSeesNoneOfTheLastRootsValues) {
    Global::SetTrelvoID("4711");
    global->searchMaxCount = 7;
    global->signatureOn = true;
    global->praxColor = QColor(1, 2, 3);
    global->languageMain.insert("k", "v");
    global->languageMessage.insert("k", "v");
    // The button outlives the first Root, so the false status at the end comes from a dropped
    // registration and not from a destroyed button.
    QPushButton button;
    Global::RegisterSendButton(&button);
    ASSERT_TRUE(Global::GetSendButtonStatus());
    root.reset();

    // A different folder keeps the first Root's file from supplying the id again.
    QTemporaryDir otherFolder;
    Root next(otherFolder.path());
    ASSERT_EQ(Global::Instance(), next.global.get());
    EXPECT_EQ(Global::GetTrelvoID(), QString());
    EXPECT_EQ(next.global->searchMaxCount, 50);
    EXPECT_FALSE(next.global->signatureOn);
    EXPECT_EQ(next.global->praxColor, QColor(0, 0, 0, 0));
    EXPECT_EQ(Global::GetLStr("k"), QString());
    EXPECT_EQ(Global::GetLMStr("k"), QString());
    EXPECT_FALSE(Global::GetSendButtonStatus());
}

// The Root built last answers the static calls, and destroying it makes the outer one current
// again. Each writes to its own folder, so "inner" never replaces "outer".
TEST_F(GlobalTest, ANestedRootShadowsTheOuterGlobalAndHandsItBack) {
    Global::SetTrelvoID("outer");
    {
        // Declared before the Root so that the folder is removed only after the Root using it is
        // gone.
        QTemporaryDir innerFolder;
        Root inner(innerFolder.path());
        EXPECT_EQ(Global::Instance(), inner.global.get());
        EXPECT_EQ(Global::GetTrelvoID(), QString());
        Global::SetTrelvoID("inner");
    }
    EXPECT_EQ(Global::Instance(), global);
    EXPECT_EQ(Global::GetTrelvoID(), "outer");
}

TEST_F(GlobalTest, WithoutARegisteredGlobalReadsAreEmptyAndWritesAreDropped) {
    settings->set("signature", "true");
    // Releasing the store lets it outlive the Root, so the test can look for writes that should
    // not have arrived.
    SettingsStore* kept = root->settings.release();
    root.reset();
    const std::unique_ptr<SettingsStore> store(kept);
    // A registry exists but holds no Global, unlike the case without any registry further down.
    AppRegistry empty;
    ExpectedSoftAsserts noGlobal;

    EXPECT_EQ(Global::GetTrelvoID(), QString());
    // The kept store says "true", so false shows that the old store is no longer reached.
    EXPECT_FALSE(Global::ToggleSignature());
    Global::SetTrelvoID("1");
    Global::SetKorviLoginPW("x");
    EXPECT_FALSE(Global::KorviLoginPWMatches("x"));
    EXPECT_EQ(Global::Settings().GetInt("SelectedMandant"), 0);
    EXPECT_FALSE(store->has("trelvoid"));
    Global::setLang(Lang());
    EXPECT_EQ(Global::GetLStr("cancel"), QString());
    EXPECT_EQ(Global::GetPraxColor(), QColor(0, 0, 0, 0));
    EXPECT_GT(noGlobal.count(), 0);
}

// Without the fixture there is no registry, so the Global cannot register. Static calls find
// nothing and give empty results, although the object exists.
TEST(GlobalWithoutRoot, AGlobalMadeWithoutARegistryReachesNothing) {
    ExpectedSoftAsserts noRegistry;
    Global orphan(nullptr, nullptr);
    EXPECT_FALSE(orphan.isRegistered());
    EXPECT_EQ(Global::Instance(), nullptr);
    EXPECT_EQ(Global::GetTrelvoID(), QString());
    EXPECT_GT(noRegistry.count(), 0);
}

TEST_F(GlobalTest, TheWholeNumberSettingGoesThroughTheStore) {
    EXPECT_FALSE(Global::Settings().Has("SelectedMandant"));
    // Each call of Settings() gives a handle of its own, and all of them must work on the same
    // store.
    Global::Settings().SetInt("SelectedMandant", 2);
    EXPECT_TRUE(Global::Settings().Has("SelectedMandant"));
    EXPECT_EQ(Global::Settings().GetInt("SelectedMandant"), 2);
    Global::Settings().Remove("SelectedMandant");
    EXPECT_FALSE(Global::Settings().Has("SelectedMandant"));
}

TEST_F(GlobalTest, TheFirstStartWritesTheDefaultsAndChoosesTheClassicLayout) {
    // One counter serves both hooks, since neither may run when there was no stored value to pass
    // on.
    int hookCalls = 0;
    const StartupDefaults::Hooks hooks{[&](const QString&) { ++hookCalls; },
                                       [&](const QString&) { ++hookCalls; }};
    EXPECT_FALSE(ApplyStartupDefaults(hooks));
    EXPECT_EQ(settings->get("schriftgroesse"), "40");
    EXPECT_EQ(settings->get("ansicht"), "klassisch");
    EXPECT_EQ(hookCalls, 0) << "nothing stored yet, so the switches keep their design state";
}

TEST_F(GlobalTest, StoredChoicesAreKeptAndHandedToTheOptionsSwitches) {
    settings->set("schriftgroesse", "23");
    settings->set("ansicht", "druck");
    QString sizeSeen;
    QString layoutSeen;
    // The order counts: the first hook receives the font size, the second the layout.
    const StartupDefaults::Hooks hooks{[&](const QString& v) { sizeSeen = v; },
                                       [&](const QString& v) { layoutSeen = v; }};
    EXPECT_TRUE(ApplyStartupDefaults(hooks));
    EXPECT_EQ(settings->get("schriftgroesse"), "23");
    EXPECT_EQ(settings->get("ansicht"), "druck");
    EXPECT_EQ(sizeSeen, "23");
    EXPECT_EQ(layoutSeen, "druck");
}

TEST_F(GlobalTest, OnlyTheExactPrintLayoutNameSelectsIt) {
    const QList<QPair<QString, bool>> cases = {
        {"druck", true}, {"Druck", false}, {"druck ", false}, {"klassisch", false}, {"", false}};
    for (const auto& [value, print] : cases) {
        settings->set("ansicht", value);
        // The hooks keep their empty default here, so apply() must cope with unset callbacks even
        // when a value is stored.
        EXPECT_EQ(ApplyStartupDefaults(), print) << value.toStdString();
    }
}

TEST_F(GlobalTest, ALayoutSavedWhileRunningTakesEffectAfterARestart) {
    // This call already stores "klassisch", so the save below replaces an existing value.
    EXPECT_FALSE(ApplyStartupDefaults());
    settings->set("ansicht", "druck");  // the options dialog saves the print layout
    restart();
    EXPECT_TRUE(ApplyStartupDefaults());
}
