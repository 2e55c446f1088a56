#include "test_optionsrig.h"

class SaveSettingsTest : public OptionsTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void openOptions() {
        options->CallOptions();
        ASSERT_TRUE(options->IsOpen());
    }
    QAbstractButton* named(const std::array<QAbstractButton*, 3>& toggles, const QString& name) {
        for (QAbstractButton* toggle : toggles) {
            if (toggle->objectName() == name) {
                return toggle;
            }
        }
        return nullptr;
    }
};

TEST_F(SaveSettingsTest, EachSwitchIsStoredAndTheDialogClosesWithItsTitleBack) {
    const struct {
        bool signature;
        bool farbe;
        const char* size;
        int sizeIndex;
        const char* ansicht;
        int ansichtIndex;
    } cases[] = {
        {true, true, "23", 0, "druck", 1},
        {false, false, "30", 1, "klassisch", 0},
        {true, false, "40", 2, "druck", 1},
    };
    Global::Settings().Set(SettingsKeys::uiColored, "true");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        title->setText("Patientensuche");
        openOptions();
        const int refreshesBefore = sendOptionRefreshes;
        const bool signatureChanges = c.signature != Global::ToggleSignature();
        form.signature->setChecked(c.signature);
        form.farbuebernahme->setChecked(c.farbe);
        form.schriftgroesse[c.sizeIndex]->setChecked(true);
        form.ansicht[c.ansichtIndex]->setChecked(true);
        form.saveButton->click();

        EXPECT_EQ(Global::ToggleSignature(), c.signature);
        EXPECT_EQ(sendOptionRefreshes - refreshesBefore, signatureChanges ? 1 : 0);
        EXPECT_EQ(Global::Settings().Get(SettingsKeys::farbuebernahme), c.farbe ? "true" : "false");
        EXPECT_EQ(Global::Settings().Get(SettingsKeys::schriftgroesse), c.size);
        EXPECT_EQ(Global::Settings().Get(SettingsKeys::ansicht), c.ansicht);
        EXPECT_EQ(fontSizes.last(), QString(c.size).toInt());
        EXPECT_FALSE(options->IsOpen());
        EXPECT_EQ(title->text(), "Patientensuche");
    }
    // Adoption switched off clears "uiColored" with it; "PraxColor" is not touched.
    EXPECT_EQ(Global::Settings().Get(SettingsKeys::uiColored), "false");
    EXPECT_EQ(named(form.schriftgroesse, QStringLiteral("groß")), form.schriftgroesse[2]);
}

TEST_F(SaveSettingsTest, TheClientNumberReachesThePracticeItNames) {
    // An unknown practice is looked up even when its number is unchanged, except for 1234567890,
    // which is stored without a lookup. A known practice is never looked up here: a new number
    // causes one new login, and an empty entry keeps the old number.
    const struct {
        const char* name;
        bool practiceKnown;
        const char* stored;
        const char* entry;
        const char* storedAfter;
        QStringList lookups;
        int relogins;
    } cases[] = {
        {"unknown practice, same number",
         false,
         "93000001",
         "93000001",
         "93000001",
         {"93000001"},
         0},
        {"unknown practice, new number",
         false,
         "93000001",
         "93000002",
         "93000002",
         {"93000002"},
         0},
        {"unknown practice, placeholder", false, "", "1234567890", "1234567890", {}, 0},
        {"known practice, same number", true, "93000001", "93000001", "93000001", {}, 0},
        {"known practice, new number", true, "93000001", "93000002", "93000002", {}, 1},
        {"known practice, empty entry", true, "93000001", "", "93000001", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored number has to be in place before CheckForPassword, which copies it into the
        // field.
        Global::SetTrelvoID(c.stored);
        practiceKnown = c.practiceKnown;
        lookups.clear();
        relogins = 0;
        sessionStartsCleared = 0;
        options->CheckForPassword();
        EXPECT_EQ(form.trelvoField->text(), c.stored);
        form.trelvoField->setText(c.entry);
        saver->SaveAllSettings();
        EXPECT_EQ(Global::GetTrelvoID(), c.storedAfter);
        EXPECT_EQ(lookups, c.lookups);
        EXPECT_EQ(relogins, c.relogins);
        // Session starts are cleared exactly as often as a new login happens, so an unchanged
        // number leaves them alone.
        EXPECT_EQ(sessionStartsCleared, c.relogins);
        EXPECT_TRUE(form.trelvoField->text().isEmpty());
        password->SetWindow(OptionPassword::createAppPassword, false, false);
    }
}
