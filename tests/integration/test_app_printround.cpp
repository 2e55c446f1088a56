// The print layout in the app's main window against practice-sim: the questionnaire as its
// two paper pages inside the form, the arrows and swipes switching them with the page counter,
// dots and title following, the send button only on the history page, the same answers stored
// as by the classic pages for the same taps, a failed send that keeps the pages, and a
// teardown that leaves nothing of them.
#include "app/patientround.h"
#include "engine/loadui.h"
#include "engine/modules/windowdialog.h"
#include "engine/modules/windowmodule.h"
#include "engine/print/druckbuilder.h"
#include "integration/patientroundfixture.h"
#include "link/esconnect.h"
#include "platform/settingsstore.h"
#include "platform/ui/elements/handlerbutton.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/kugelanzeige.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/formhost/seitenanzeigecontrol.h"
#include "settings/settingskeys.h"
#include "support/linkstateaccess.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

using Screen = ManageLogin::Screen;

namespace {

const QString kLogout = "Erfolgreich versendet, Sie werden nun ausgeloggt.";

// What the patient taps, on both print pages: "Ja" or "Nein" of a question, or a text typed
// into a field. The admission page's questions are tied by rules: one insurance status, and
// the reminder questions that open one after the other.
enum class Tap { Ja, Nein, Type };
const struct {
    const char* entry;
    Tap tap;
    const char* text;
} kTaps[] = {
    {"999", Tap::Ja, ""},
    {"998", Tap::Nein, ""},
    {"987", Tap::Ja, ""},
    {"986", Tap::Ja, ""},
    {"985", Tap::Nein, ""},
    {"  1", Tap::Ja, ""},
    {"  2", Tap::Type, "Rückenschmerzen"},
    {"  3", Tap::Nein, ""},
    {"  8", Tap::Type, "Dr. Hausarzt"},
    {" 11", Tap::Ja, ""},
    {" 19", Tap::Type, "Penicillin"},
    {" 41", Tap::Ja, ""},
    {"937", Tap::Type, "0170 1234567"},
};

using Answers = std::map<std::string, std::string>;

// The patient's own data the practice filled in (936 to 949, but the tapped 937) differ
// between the two patients and are left out.
Answers AnswersOf(const QString& payload) {
    Answers answers;
    const auto json = nlohmann::ordered_json::parse(payload.toStdString());
    for (const auto& entry : json["data"]) {
        const std::string number = entry["lfdfragebogenentry"].get<std::string>();
        const int n = QString::fromStdString(number).trimmed().toInt();
        if (n >= 936 && n <= 949 && n != 937)
            continue;
        answers[number] = entry.dump();
    }
    return answers;
}

}  // namespace

class PrintRound : public PatientSide {
protected:
    // Before the window exists: the layout is fixed at start-up.
    void selectPrintLayout() {
        SettingsStore(QDir(path()).filePath(QStringLiteral("settings.ini")))
            .set(SettingsKeys::ansicht, SettingsKeys::ansichtDruck);
    }
    bool druck() { return form().form().IsDruckForm(); }
    DruckBuilder& print() { return form().builder().druck(); }
    // 1 for the admission page, 2 for the history page.
    int printPage() {
        return print().historyPage() && print().historyPage()->page()->isVisible() ? 2 : 1;
    }
    void toPageOf(const QString& entry) {
        const int target = form().PageOfEntry(entry);
        ASSERT_GT(target, 0) << entry.toStdString();
        if (!druck()) {
            goToPage(target);
            return;
        }
        if (printPage() != target)
            target == 2 ? forward() : back();
        ASSERT_EQ(printPage(), target);
    }
    void tapAll() {
        for (const auto& t : kTaps) {
            const QString entry = QString::fromLatin1(t.entry);
            SCOPED_TRACE(t.entry);
            toPageOf(entry);
            WindowModule* module = form().FindModule(entry);
            ASSERT_NE(module, nullptr);
            switch (t.tap) {
                case Tap::Type:
                    ASSERT_TRUE(module->field);
                    tap(module->field);
                    type(module->field, QString::fromUtf8(t.text));
                    break;
                case Tap::Ja:
                    tap(module->ja());
                    break;
                case Tap::Nein:
                    tap(module->nein());
                    break;
            }
        }
    }
    void sendFromLastPage() {
        if (druck()) {
            if (printPage() != 2)
                forward();
        } else {
            goToLastPage();
        }
        pressSend();
        QAbstractButton* weiter = window->anamneseScreen().Abschluss().weiter;
        if (weiter->isVisible())
            tap(weiter);
    }
    // The stored answers of one round for the taps.
    Answers round(bool printLayout, const QString& patNr) {
        if (printLayout)
            selectPrintLayout();
        openWindow();
        setSignatureSetting(false);
        openForm(patNr);
        EXPECT_EQ(druck(), printLayout);
        tapAll();
        sendFromLastPage();
        EXPECT_TRUE(runUntil([this] { return overlayShows(kLogout); }))
            << overlayText().toStdString();
        const QList<SubmissionRow> stored = submissions();
        window.reset();
        return stored.isEmpty() ? Answers() : AnswersOf(stored.last().payload);
    }
};

TEST_F(PrintRound, TheSameTapsStoreTheSameAnswersAsTheClassicPages) {
    const Answers classic = round(false, QStringLiteral("1005"));
    for (const auto& t : kTaps) {
        SCOPED_TRACE(t.entry);
        ASSERT_EQ(classic.count(t.entry), 1u);
        const std::string expected =
            t.tap == Tap::Type ? std::string(t.text) : (t.tap == Tap::Ja ? "j" : "n");
        EXPECT_EQ(nlohmann::ordered_json::parse(classic.at(t.entry)).value("antwort", ""),
                  expected);
    }
    const Answers print = round(true, QStringLiteral("1006"));
    EXPECT_EQ(print, classic);
}

TEST_F(PrintRound, ThePagesShowInTheFormAndTheArrowsSwitchThem) {
    selectPrintLayout();
    openWindow();
    openForm("1003");
    ASSERT_TRUE(druck());
    ASSERT_EQ(form().form().PageCount(), 2);
    AnamneseScreen& screen = window->anamneseScreen();
    QWidget* admission = print().admissionPage()->page();
    QWidget* history = print().historyPage()->page();
    EXPECT_TRUE(screen.PageScroll()->isAncestorOf(admission));
    EXPECT_TRUE(admission->isVisible());
    EXPECT_FALSE(history->isVisible());
    const NavigationBar& nav = screen.Navigation();
    EXPECT_FALSE(nav.send->isEnabled());
    EXPECT_FALSE(nav.back->isEnabled());
    snapshot("print-admission-page");

    forward();
    EXPECT_TRUE(history->isVisible());
    EXPECT_FALSE(admission->isVisible());
    EXPECT_TRUE(nav.send->isEnabled());
    EXPECT_FALSE(nav.forward->isEnabled());
    snapshot("print-history-page");
    back();
    EXPECT_TRUE(admission->isVisible());
    EXPECT_FALSE(nav.send->isEnabled());
}

// Arrows and swipes move between the two paper pages as between the classic ones: the page
// counter, the dots, the title and the send button follow; a drag of exactly the swipe
// threshold and a swipe beyond the last page change nothing.
TEST_F(PrintRound, CounterDotsAndTitleFollowThePaperPagesByArrowsAndSwipes) {
    selectPrintLayout();
    openWindow();
    openForm("1003");
    ASSERT_TRUE(druck());
    AnamneseScreen& screen = window->anamneseScreen();
    const NavigationBar& nav = screen.Navigation();
    const int threshold = pages().swipeResistanceX;
    const struct {
        const char* step;
        std::function<void()> act;
        int page;
    } steps[] = {
        {"the built form", [] {}, 1},
        {"a drag of the threshold", [&] { swipe(-threshold); }, 1},
        {"a swipe to the left", [this] { swipe(-200); }, 2},
        {"a swipe to the left on the last page", [this] { swipe(-200); }, 2},
        {"a swipe to the right", [this] { swipe(200); }, 1},
        {"the forward arrow", [this] { forward(); }, 2},
        {"a drag of the threshold back", [&] { swipe(threshold); }, 2},
        {"the back arrow", [this] { back(); }, 1},
    };
    const QString titles[] = {"Patientenaufnahmebogen", "Anamnesebogen"};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(printPage(), s.page);
        EXPECT_EQ(page(), s.page);
        EXPECT_EQ(nav.counter->text(), QString::number(s.page));
        EXPECT_EQ(screen.SeitenTitel()->text(), titles[s.page - 1]);
        EXPECT_EQ(nav.send->isEnabled(), s.page == 2);
        SeitenanzeigeControl& dots = window->patientRound().Kugeln();
        const QList<KugelAnzeige*> kugeln = dots.kugeln();
        ASSERT_EQ(kugeln.size(), 2);
        for (int i = 0; i < kugeln.size(); ++i) {
            const bool active = i + 1 == s.page;
            QWidget* dot = kugeln[i]->widget();
            EXPECT_EQ(dot->accessibleName(), QStringLiteral("Seite %1 von 2").arg(i + 1));
            EXPECT_EQ(kugeln[i]->color(), active ? dots.activeColor : kugeln[i]->recordedColor())
                << "dot " << i + 1;
            EXPECT_EQ(dot->accessibleDescription().isEmpty(), !active) << "dot " << i + 1;
        }
    }
}

// A failed send leaves the pages and their answers for a send by hand; the successful one
// tears them down with everything of the patient.
TEST_F(PrintRound, AFailedSendKeepsThePagesAndTheTeardownDestroysThem) {
    selectPrintLayout();
    openWindow();
    setSignatureSetting(false);
    openForm("1003");
    tapAll();
    ASSERT_TRUE(sim.control(R"({"send":"error5","sendTimes":1})").isOk());
    sendFromLastPage();
    ASSERT_TRUE(runUntil([this] {
        return window->overlay().IsOpen() && window->overlay().GetButton()->isVisible() &&
               !LinkStateAccess::of(window->link()).bAlreadyCallingEService;
    })) << overlayText().toStdString();
    EXPECT_NE(overlayText(), kLogout);
    tap(window->overlay().GetButton());
    ASSERT_TRUE(runUntil([this] { return !window->overlay().IsOpen(); }));
    EXPECT_EQ(screen(), Screen::Form);
    ASSERT_TRUE(form().IsFormLoaded());
    QWidget* history = print().historyPage()->page();
    EXPECT_TRUE(history->isVisible());
    EXPECT_TRUE(window->anamneseScreen().PageScroll()->isVisible());
    EXPECT_EQ(form().FindModule(" 19")->field->text(), "Penicillin");

    const QPointer<QWidget> admission = print().admissionPage()->page();
    const QPointer<QWidget> shown = history;
    sendFromLastPage();
    ASSERT_TRUE(runUntil([this] { return overlayShows(kLogout); })) << overlayText().toStdString();
    ASSERT_TRUE(runUntil([this] { return !window->overlay().IsOpen(); }));
    EXPECT_EQ(screen(), Screen::Login);
    EXPECT_TRUE(admission.isNull());
    EXPECT_TRUE(shown.isNull());
    for (const char* name : {"Patientenaufnahmebogen", "Anamnesebogen"})
        EXPECT_EQ(window->anamneseScreen().findChild<QWidget*>(QString::fromLatin1(name)), nullptr)
            << name;
    for (const QString& text : widgetTexts())
        for (const char* trace : {"Schäfer", "1003", "Penicillin", "Rückenschmerzen"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(trace)))
                << "left on screen: " << text.toStdString();
    ASSERT_EQ(submissions().size(), 1);
}
