// The form's own dropdown options (weekdays, times of day, care levels, the fixed referral
// sources) read in the device's language, while the practice receives the answer it always
// did: its system reads the German value.
#include "app/mainwindow.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "link/esconnect.h"
#include "screens/formhost/anamnesescreen.h"

#include "formwindowtest.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Chosen {
    std::string payload;
    QStringList shown;  // what the chosen options read on the screen
};

class ChoiceLanguageTest : public FormWindowTest {
protected:
    // Every appointment wish set to the second weekday and the second time of day, every care
    // level to level 3, on a device of the given language; the payload that results.
    Chosen chooseIn(const QString& code, bool druck) {
        window.reset();
        language.emplace(registry, code);
        openWindow(druck);
        const QuestionnaireLoad load =
            QuestionnaireLoad::Prepare(questionnaireDocument(), !druck, false);
        window->anamneseScreen().show();
        EXPECT_TRUE(window->anamneseScreen().ShowForm(request(), load, QString(), QString(),
                                                      window->link().PrintLayout()));
        form().form().ensureComplete();
        QApplication::processEvents();
        Chosen chosen;
        for (const WindowDialog* page : form().form().windows()) {
            for (WindowModule* module : page->results) {
                for (const auto& [dropdown, index] :
                     {std::pair{module->flags().isWunsch() ? module->wunschTag() : nullptr, 3},
                      std::pair{module->flags().isWunsch() ? module->wunschZeit() : nullptr, 2},
                      std::pair{module->flags().isPflege() ? module->dropdown.data() : nullptr, 3},
                      std::pair{module->flags().isEmpfehler() ? module->dropdown.data() : nullptr,
                                1}}) {
                    if (dropdown == nullptr)
                        continue;
                    dropdown->setCurrentIndex(index);
                    chosen.shown << dropdown->currentText();
                }
            }
        }
        chosen.payload = form().BuildPayload().dump();
        return chosen;
    }
};

TEST_F(ChoiceLanguageTest, AnEnglishDeviceShowsEnglishOptionsAndSendsTheSameAnswers) {
    for (const bool druck : {false, true}) {
        SCOPED_TRACE(druck ? "print layout" : "classic layout");
        const Chosen german = chooseIn(QStringLiteral("de"), druck);
        const Chosen english = chooseIn(QStringLiteral("en"), druck);
        ASSERT_FALSE(german.shown.isEmpty()) << "the questionnaire has no dropdown to choose";
        EXPECT_EQ(english.payload, german.payload);
        EXPECT_TRUE(german.shown.contains(QStringLiteral("Dienstag")));
        EXPECT_TRUE(german.shown.contains(QStringLiteral("vormittags")));
        EXPECT_TRUE(german.shown.contains(QStringLiteral("3-Pflegegrad 3")));
        EXPECT_TRUE(english.shown.contains(QStringLiteral("Tuesday")));
        EXPECT_TRUE(english.shown.contains(QStringLiteral("mornings")));
        EXPECT_TRUE(english.shown.contains(QStringLiteral("3-care level 3")));
        EXPECT_TRUE(german.shown.contains(QStringLiteral("überwiesen von")));
        EXPECT_TRUE(english.shown.contains(QStringLiteral("referred by")));
        // What the practice reads is the designed German value, whatever the device showed.
        EXPECT_NE(german.payload.find("Dienstag - vormittags"), std::string::npos);
        EXPECT_NE(german.payload.find("3-Pflegegrad 3"), std::string::npos);
        EXPECT_NE(german.payload.find("überwiesen von"), std::string::npos);
        EXPECT_EQ(english.payload.find("Tuesday"), std::string::npos);
    }
}

}  // namespace
