/*
 * Brings a main window to its different screens without a practice or a user, filling them with
 * made-up patients and questionnaires. A view pairs a name with a function that arranges the
 * window and returns the widget to look at; StaffViews and FormViews hand these out as lists. Each
 * view first closes the windows an earlier one may have left open. ShowForm has to build a form
 * before FormViews is called, because the list follows that form's layout and page count.
 */
#include "mainwindowviews.h"

#include "app/mainwindow.h"
#include "app/patientround.h"
#include "app/practicepresentation.h"
#include "engine/loadui.h"
#include "link/esconnect.h"
#include "link/formrequest.h"
#include "link/questionnairelist.h"
#include "link/questionnaireload.h"
#include "platform/settingsstore.h"
#include "screens/formhost/anamnesescreen.h"
#include "screens/formhost/seitenanzahlanzeige.h"
#include "screens/options/openoptions.h"
#include "screens/options/optionpassword.h"
#include "screens/options/staffpasswordprompt.h"
#include "screens/staffflow/createanamneseselection.h"
#include "screens/staffflow/loginscreen.h"
#include "screens/staffflow/managelogin.h"
#include "screens/staffflow/screenflowview.h"
#include "settings/global.h"
#include "settings/settingskeys.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace mainwindowviews {
namespace {

// What one view opened over the screen is closed before the next is shown.
void closeWindows(MainWindow& window) {
    // Whatever a view opens on top of a screen has to be closed here as well: a window left out
    // would still lie over the views that follow.
    window.practice().optionsForm().panel->hide();
    OptionPassword& password = window.practice().optionPassword();
    for (const int which : {OptionPassword::passwordCheck, OptionPassword::createAppPassword,
                            OptionPassword::showPassword})
        password.SetWindow(which, false, false);
    window.anamneseScreen().PasswordPrompt().Cancel();
}

// The flow's screens are shown as the flow shows them.
QWidget* showFlowPanel(MainWindow& window, std::vector<QWidget*> shown) {
    // The staff flow and the form screen take turns: this shows the flow and hides the form,
    // showFormPanel does the opposite. The flow's six panels are all hidden before the wanted ones
    // are shown, so nothing remains from the previous view.
    closeWindows(window);
    const ScreenFlowView::Elements& e = window.screenFlow().elements();
    window.anamneseScreen().hide();
    window.screenFlow().show();
    for (QWidget* panel :
         {static_cast<QWidget*>(e.darstellungLoginFenster),
          static_cast<QWidget*>(e.patientennummerMainWindow),
          static_cast<QWidget*>(e.patientennummerEingabe),
          static_cast<QWidget*>(e.patientenToggleAuswahl), static_cast<QWidget*>(e.anamneseAuswahl),
          static_cast<QWidget*>(e.vorhandenAnamneseAuswahl)})
        panel->hide();
    for (QWidget* panel : shown)
        panel->show();
    // The first panel stands for the view, so `shown` must not be empty and its order matters.
    return shown.front();
}

QWidget* showPasswordWindow(MainWindow& window, int which) {
    closeWindows(window);
    window.practice().optionPassword().SetWindow(which, true, true);
    // The constants of OptionPassword double as positions in the list of windows.
    return window.practice().passwordWindows().windows[std::size_t(which)];
}

// More questionnaires than a small tablet shows at once, some answered before.
void fillSelection(MainWindow& window) {
    // Both selection views call this; a list that is already there is kept, so the second view
    // shows the same buttons.
    if (!window.manageLogin().Selection().FirstListButtons().isEmpty())
        return;
    QuestionnaireList list;
    for (int i = 0; i < 9; ++i) {
        QuestionnaireListEntry entry;
        entry.lfdfragebogen = QString::number(i + 1);
        entry.bezeichnung = QStringLiteral("Anamnesebogen Erwachsene Teil %1").arg(i + 1);
        // Every third entry counts as answered: i = 0, 3 and 6, which are questionnaires 1, 4 and
        // 7, dated the 10th of January, April and July 2024. The month is 1 + i, so answered
        // entries from i = 12 on would have no valid date.
        if (i % 3 == 0) {
            entry.answers = true;
            entry.date = QDate(2024, 1 + i, 10);
            entry.anamDatum = entry.date.toString(QStringLiteral("dd.MM.yyyy"));
        }
        list.entries << entry;
    }
    window.manageLogin().Selection().CreateButtonList(list);
}

// More patients than a small tablet shows at once.
void fillPatients(MainWindow& window) {
    // Counting starts at the buttons already present: with two there, only numbers 2 to 5 are
    // added, and a second call adds none.
    for (int i = window.manageLogin().PatientButtons().size(); i < 6; ++i)
        window.manageLogin().InstantiatePatientButtons(
            QStringLiteral("Mustermann, Erika %1").arg(i), QString::number(1000 + i),
            QStringLiteral("01.02.1960"), QStringLiteral("Mustermann"), QStringLiteral("Erika"));
}

QWidget* showFormPanel(MainWindow& window) {
    closeWindows(window);
    window.screenFlow().hide();
    window.anamneseScreen().show();
    return &window.anamneseScreen();
}

// Only the given panel of the two that lie over the pages is shown.
QWidget* coverPages(MainWindow& window, QWidget* shown) {
    AnamneseScreen& form = window.anamneseScreen();
    // With null for `shown` both panels are hidden, the pages lie open and the form screen itself
    // is returned.
    for (QWidget* panel : {form.EinfuehrungsText(), form.Abschluss().panel})
        if (panel != shown)
            panel->hide();
    if (shown) {
        shown->show();
        shown->raise();
    }
    return shown ? shown : &form;
}

QString member(const nlohmann::ordered_json& document, const char* name) {
    // A missing member gives a null string. The check has to come first, as reading an absent key
    // of a const document is not allowed; a member that is not a string makes get throw.
    return document.contains(name) ? QString::fromStdString(document[name].get<std::string>())
                                   : QString();
}

}  // namespace

nlohmann::ordered_json FullQuestionnaire() {
    QFile file(QStringLiteral(ANAMNESE_FIXTURES_DIR "/questionnaires/full.json"));
    // A file that cannot be opened gives a null document, for which empty() is true.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With exceptions turned off, broken JSON comes back as a discarded value, so callers test for
    // is_discarded() as well as empty().
    return nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
}

// The functions capture nothing and get their window when called, so the list can be made before a
// window exists and used for several.
std::vector<View> StaffViews() {
    return {
        {"login",
         [](MainWindow& w) {
             return showFlowPanel(w, {w.screenFlow().elements().darstellungLoginFenster});
         }},
        {"number entry",
         [](MainWindow& w) {
             const ScreenFlowView::Elements& e = w.screenFlow().elements();
             // Number entry and patient choice both need the main number window shown along with
             // their own panel; it comes first and is therefore what is returned.
             return showFlowPanel(w, {e.patientennummerMainWindow, e.patientennummerEingabe});
         }},
        {"patient choice",
         [](MainWindow& w) {
             const ScreenFlowView::Elements& e = w.screenFlow().elements();
             QWidget* panel =
                 showFlowPanel(w, {e.patientennummerMainWindow, e.patientenToggleAuswahl});
             fillPatients(w);
             return panel;
         }},
        {"selection",
         [](MainWindow& w) {
             // The buttons are made first, so that showFlowPanel has the last word on which panels
             // are visible.
             fillSelection(w);
             return showFlowPanel(w, {w.screenFlow().elements().anamneseAuswahl});
         }},
        {"selection with answers",
         [](MainWindow& w) {
             fillSelection(w);
             return showFlowPanel(w, {w.screenFlow().elements().vorhandenAnamneseAuswahl});
         }},
        {"options",
         [](MainWindow& w) {
             closeWindows(w);
             QWidget* panel = w.practice().optionsForm().panel;
             panel->show();
             // Showing alone does not change the stacking order; raising puts the options above
             // their sibling widgets.
             panel->raise();
             return panel;
         }},
        {"password check",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::passwordCheck); }},
        {"password creation",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::createAppPassword); }},
        {"password shown",
         [](MainWindow& w) { return showPasswordWindow(w, OptionPassword::showPassword); }},
        {"staff password",
         [](MainWindow& w) {
             // This has to come before Ask: showFormPanel cancels an open password prompt and
             // would close the new one again.
             showFormPanel(w);
             w.anamneseScreen().PasswordPrompt().Ask(QStringLiteral("Dr. Mustermann"));
             return static_cast<QWidget*>(&w.anamneseScreen().PasswordPrompt());
         }},
    };
}

void SelectPrintLayout(const QString& dataDir) {
    // Writes straight to the settings file in the data folder, so no window is needed. The tests
    // call it before they construct the window that is to start with this layout.
    SettingsStore(QDir(dataDir).filePath(QStringLiteral("settings.ini")))
        .set(SettingsKeys::ansicht, SettingsKeys::ansichtDruck);
}

bool ShowForm(MainWindow& window, int schriftgroesse) {
    return ShowForm(window, schriftgroesse, FullQuestionnaire());
}

bool ShowForm(MainWindow& window, int schriftgroesse, const nlohmann::ordered_json& document) {
    // The font size is set before the form is built, and stays set even when the document is then
    // refused.
    Global::Settings().SetInt(SettingsKeys::schriftgroesse, schriftgroesse);
    if (document.is_discarded() || document.empty())
        return false;
    FormRequest request;
    request.patient = {QStringLiteral("Mustermann"), QStringLiteral("Erika"),
                       QStringLiteral("01.02.1960"), QStringLiteral("1001")};
    request.patientName = QStringLiteral("Mustermann, Erika");
    request.lfdfragebogen = QStringLiteral("1");
    QuestionnaireLoad load;
    load.document = document;
    // Both texts are assigned even when the document lacks them, which is what makes it valid to
    // dereference them in the call below.
    load.einleitung = member(document, "einleitung");
    load.hinweis = member(document, "hinweis");
    // The layout comes from the window's link, not from the document or a parameter, so one
    // document can be shown either way.
    const bool druck = window.link().PrintLayout();
    showFormPanel(window);
    const bool built =
        window.anamneseScreen().ShowForm(request, load, *load.einleitung, *load.hinweis, druck);
    // Lets the events that building has posted run, so the caller finds the form laid out.
    Settle();
    return built;
}

std::vector<View> FormViews(MainWindow& window) {
    std::vector<View> views;
    LoadUI& form = window.anamneseScreen().loadUI();
    // The count is taken once, here. After another form has been built the list no longer fits and
    // has to be fetched again.
    const int pages = form.form().PageCount();
    // Paper pages have no introduction or closing view: three pages make three views. In the
    // classic layout three pages make five.
    if (form.form().IsDruckForm()) {
        for (int page = 1; page <= pages; ++page)
            views.push_back({"paper page " + std::to_string(page), [page](MainWindow& w) {
                                 // The page number is captured by value, because the function runs
                                 // long after the loop variable is gone. Pages count from 1.
                                 w.anamneseScreen().loadUI().ShowPage(page);
                                 return showFormPanel(w);
                             }});
        return views;
    }
    views.push_back({"introduction", [](MainWindow& w) {
                         showFormPanel(w);
                         // The introduction lies over the pages, so the first page is put behind
                         // it.
                         w.patientRound().Anzeige().GotoView(1);
                         return coverPages(w, w.anamneseScreen().EinfuehrungsText());
                     }});
    for (int page = 1; page <= pages; ++page)
        views.push_back({"page " + std::to_string(page), [page](MainWindow& w) {
                             showFormPanel(w);
                             w.patientRound().Anzeige().GotoView(page);
                             // Null takes away the introduction or closing text that another view
                             // may have left over the page.
                             return coverPages(w, nullptr);
                         }});
    views.push_back({"closing text", [pages](MainWindow& w) {
                         showFormPanel(w);
                         // The closing text is shown over the last page, which is why the page
                         // count is captured here.
                         w.patientRound().Anzeige().GotoView(pages);
                         return coverPages(w, w.anamneseScreen().Abschluss().panel);
                     }});
    return views;
}

void Settle() {
    // Handling one event can post others, such as a new layout after a resize; the repeated rounds
    // give those their turn.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

}  // namespace mainwindowviews
