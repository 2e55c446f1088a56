/*
 * Clicks a real QPushButton that carries a ButtonLoadPatient and checks what goes out through
 * loadRequested and what the overlay shows at that moment. The fixture fills the patient fields
 * once. A lambda on the signal copies the chosen patient and the current overlay text into two
 * lists, so the order of events can still be checked after the click. Texts are looked up again
 * after each change of language.
 */
#include "platform/appregistry.h"
#include "platform/devicelocaleoverride.h"
#include "screens/staffflow/buttonloadpatient.h"
#include "settings/global.h"
#include "settings/lang.h"
#include "support/recordingoverlay.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace {
class ButtonLoadPatientTest : public ::testing::Test {
protected:
    ButtonLoadPatientTest() {
        speak(QStringLiteral("de"));
        // The caption test finds the label again by this object name.
        auto* caption = new QLabel(&button);
        caption->setObjectName(QStringLiteral("Text"));
        behaviour = new ButtonLoadPatient(&button, &overlay);
        behaviour->patNr = QStringLiteral("4711");
        behaviour->patName = QStringLiteral("Muster, Erika");
        behaviour->patGeb = QStringLiteral("01.02.1980");
        behaviour->patNName = QStringLiteral("Muster");
        behaviour->patVName = QStringLiteral("Erika");
        QObject::connect(behaviour, &ButtonLoadPatient::loadRequested,
                         [this](const ButtonLoadPatient& chosen) {
                             requested.push_back(chosen.Patient());
                             // Read while the click is still being handled, so the entry holds
                             // what the overlay showed at the request and not what it shows later.
                             shownWhenRequested.push_back(overlay.currentText());
                         });
    }

    void speak(const QString& language) {
        locale.reset();
        locale.emplace(registry, language);
        Global::setLang(lang);
    }

    // Declared before the locale override that is built with it, so it is also destroyed after it.
    AppRegistry registry;
    std::optional<DeviceLocaleOverride> locale;
    Global global{nullptr, nullptr};
    Lang lang;
    RecordingOverlay overlay;
    QPushButton button;
    ButtonLoadPatient* behaviour = nullptr;  // a child of the button
    std::vector<PatData> requested;
    QStringList shownWhenRequested;
};
}  // namespace

// The choice goes up as a request; whoever shows the patient choice decides what follows.
// English has no text of its own for loading the selection and says "please wait".
TEST_F(ButtonLoadPatientTest, AClickShowsTheProgressAndThenRequestsThisPatient) {
    const struct {
        const char* language;
        const char* progressKey;
    } cases[] = {{"de", "anamSearch"}, {"en", "pleaseWait"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        speak(QString::fromLatin1(c.language));
        // Both lists start empty for each language, so that index 0 and the counts belong to this
        // round alone; button and patient are reused.
        requested.clear();
        shownWhenRequested.clear();
        const QString progress = Global::GetLStr(QString::fromLatin1(c.progressKey));
        // With an empty text the comparison further down would also hold for an overlay that shows
        // nothing.
        ASSERT_FALSE(progress.isEmpty());
        overlay.expect(progress);
        button.click();
        ASSERT_EQ(requested.size(), 1u);
        EXPECT_EQ(requested[0].id, "4711");
        EXPECT_EQ(requested[0].lastName, "Muster");
        EXPECT_EQ(requested[0].firstName, "Erika");
        EXPECT_EQ(requested[0].gebDat, "01.02.1980");
        EXPECT_EQ(shownWhenRequested.value(0), progress) << "the progress shows before the request";
        button.click();
        EXPECT_EQ(requested.size(), 2u) << "every click asks again";
    }
}

TEST_F(ButtonLoadPatientTest, TheCaptionAndTheAccessibleNameCarryTheText) {
    behaviour->SetText(QStringLiteral("4711 | Muster, Erika"));
    EXPECT_EQ(button.findChild<QLabel*>(QStringLiteral("Text"))->text(), "4711 | Muster, Erika");
    EXPECT_EQ(button.accessibleName(), "4711 | Muster, Erika");
    EXPECT_TRUE(requested.empty()) << "setting the text asks for nothing";
}
