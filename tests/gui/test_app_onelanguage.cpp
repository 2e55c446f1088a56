// A device speaks one language on every screen: no view of the app shows one of its own texts
// from the other language's table, in captions, placeholders, hints or what a screen reader
// says. The practice's questionnaire stays as the practice wrote it and is left out.
#include "app/mainwindow.h"
#include "app/practicepresentation.h"
#include "platform/frameloop.h"
#include "screens/options/optionpassword.h"
#include "screens/overlay/fortschrittanzeige.h"
#include "support/languagecheck.h"

#include "formwindowtest.h"
#include "mainwindowviews.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class OneLanguageTest : public FormWindowTest {
protected:
    void openIn(const QString& code, bool druck) {
        window.reset();
        language.emplace(registry, code);
        openWindow(druck);
        practiceTexts = {QStringLiteral("Erika Mustermann")};
        LanguageCheck::CollectStrings(questionnaireDocument(), practiceTexts);
        check.emplace(code == QLatin1String("de"), practiceTexts);
    }

    // The other language's texts that the window shows now; and how many of its own.
    QStringList strays(int* ownCount = nullptr) const {
        return check->Strays(LanguageCheck::ShownTexts(window.get()), ownCount);
    }

    void expectOneLanguage(const std::string& view) {
        SCOPED_TRACE(view);
        int ownCount = 0;
        const QStringList found = strays(&ownCount);
        EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(" | ")).toStdString();
        // The walk saw the app speak: a view without any text of its own would prove nothing.
        EXPECT_GT(ownCount, 0);
    }

    // Messages that the overlay and the password windows show along the way.
    void walkMessages() {
        OptionPassword& password = window->practice().optionPassword();
        const OptionPassword::Parts& pw = window->practice().passwordWindows();
        password.SetWindow(OptionPassword::createAppPassword, true, true);
        pw.password->setText(QStringLiteral("eins"));
        pw.passwordRepeat->setText(QStringLiteral("zwei"));
        pw.savePasswordButton->click();
        mainwindowviews::Settle();
        ASSERT_TRUE(window->overlay().messageText()->isVisible());
        expectOneLanguage("passwords that differ");
        window->overlay().CloseFortschrittText();

        password.SetWindow(OptionPassword::createAppPassword, true, true);
        pw.password->setText(QStringLiteral("Praxis-7"));
        pw.passwordRepeat->setText(QStringLiteral("Praxis-7"));
        pw.savePasswordButton->click();
        password.SetWindow(OptionPassword::passwordCheck, true, true);
        for (int i = 0; i < 3; ++i) {
            pw.appPassword->setText(QStringLiteral("raten"));
            pw.confirmButton->click();
            // The check runs beside the interface: each guess is judged before the next.
            for (int frames = 0; password.IsChecking() && frames < 60000; ++frames) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                window->frameLoop().runFrame(window->frameLoop().now());
            }
            ASSERT_FALSE(password.IsChecking()) << "the check never ended";
        }
        mainwindowviews::Settle();
        ASSERT_TRUE(pw.waitText->isVisible());
        expectOneLanguage("the lockout notice");
        password.SetWindow(OptionPassword::passwordCheck, false, false);
    }

    QSet<QString> practiceTexts;
    std::optional<LanguageCheck> check;
};

TEST_F(OneLanguageTest, EveryViewSpeaksTheDeviceLanguageOnlyInBothLayouts) {
    for (const char* code : {"en", "de"}) {
        for (const bool druck : {false, true}) {
            SCOPED_TRACE(std::string(code) + (druck ? ", print layout" : ", classic layout"));
            openIn(QString::fromLatin1(code), druck);
            ASSERT_TRUE(mainwindowviews::ShowForm(*window, 30));
            std::vector<mainwindowviews::View> views = mainwindowviews::StaffViews();
            for (mainwindowviews::View& view : mainwindowviews::FormViews(*window))
                views.push_back(std::move(view));
            for (const mainwindowviews::View& view : views) {
                view.show(*window);
                mainwindowviews::Settle();
                expectOneLanguage(view.name);
            }
            walkMessages();
        }
    }
}

// The check itself: a German caption on an English device is found, and the reverse.
TEST_F(OneLanguageTest, AStrayTextOfTheOtherLanguageIsFound) {
    const struct {
        const char* code;
        const char* shown;
        const char* stray;
    } cases[] = {
        {"en", "Senden", "Senden"},
        {"de", "Send", "Send"},
        {"en", "Seite 2 von 7", "Seite 2 von 7"},
        // Beside the practice's question, the app's own caption is still looked at.
        {"en", "Ja: Osteoporose oder Einnahme von Bisphosphonaten", "Ja"},
        {"de", "No: Osteoporose oder Einnahme von Bisphosphonaten", "No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.shown);
        openIn(QString::fromLatin1(c.code), false);
        ASSERT_TRUE(practiceTexts.contains(
            QStringLiteral("Osteoporose oder Einnahme von Bisphosphonaten")));
        auto* label = new QLabel(QString::fromUtf8(c.shown), window.get());
        label->show();
        EXPECT_TRUE(strays().contains(QString::fromUtf8(c.stray)))
            << strays().join(QStringLiteral(" | ")).toStdString();
        delete label;
        EXPECT_FALSE(strays().contains(QString::fromUtf8(c.stray)));
    }
}

}  // namespace
