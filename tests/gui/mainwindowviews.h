#pragma once

// The views of the app's main window that staff and patients meet, each shown as the app
// would show it, without a practice server behind: the screens of the staff round with their
// lists of patient and questionnaire buttons, the options and the password windows, and the
// questionnaire form page by page with its introduction and closing text.
//
//   for (const View& view : StaffViews())
//       QWidget* shown = view.show(window);   // laid out: check it
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

class MainWindow;
class QWidget;

namespace mainwindowviews {

struct View {
    std::string name;
    // Shows the view and gives back the widget that holds it.
    std::function<QWidget*(MainWindow&)> show;
};

// Login, number entry, patient choice, the two selections, options, the three password
// windows and the staff password over the form.
std::vector<View> StaffViews();

// The packaged full questionnaire (every module kind) as the practice sends it; discarded or
// empty when it cannot be read.
nlohmann::ordered_json FullQuestionnaire();

// Before the window exists: the layout is fixed for the run at start-up.
void SelectPrintLayout(const QString& dataDir);

// Builds the packaged full questionnaire (every module kind) at `schriftgroesse` as the
// questionnaire answer would, the staff screens hidden; false when no form was built.
bool ShowForm(MainWindow& window, int schriftgroesse);
// The same with another questionnaire document.
bool ShowForm(MainWindow& window, int schriftgroesse, const nlohmann::ordered_json& document);

// The views of the shown form. Classic layout: the introduction over the first page, every
// page with the navigation bar, the closing text over the last one. Print layout: the two
// paper pages. A panel over the pages is its own view: it covers them by design.
std::vector<View> FormViews(MainWindow& window);

// Lets new widgets ask their layouts, and the layouts their scroll views, for room.
void Settle();

}  // namespace mainwindowviews
