/*
 * Turns one fill action into input on the widgets of a form entry. Perform finds the entry's
 * module and page, shows that page, makes sure the entry is visible and then calls the helper for
 * the action's kind. The helper checks that the entry is the right sort of question and has the
 * widget it needs, and leaves the input itself to widgetinput. What goes wrong comes back as a
 * Status with a text for the user.
 */
#include "tool/formdriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

#include "engine/loadui.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/text/choicevalue.h"
#include "tool/formhost.h"
#include "tool/widgetinput.h"

namespace {

using Kind = FillAction::Kind;

// Lists the options for an error message, such as 0 "Montag", 1 "Dienstag". The numbers are the
// ones an action may give as its index.
QString Options(const QComboBox* dropdown) {
    QStringList texts;
    for (int i = 0; i < dropdown->count(); ++i) {
        texts << QStringLiteral("%1 \"%2\"").arg(i).arg(choicevalue::At(dropdown, i));
    }
    return texts.join(QStringLiteral(", "));
}

Status ChooseOption(QComboBox* dropdown, const FillAction& action) {
    if (dropdown == nullptr) {
        return Status::fail(QStringLiteral("the entry has no such dropdown"));
    }
    // An option is named by the value the practice receives, whatever the device shows.
    int index = action.index ? *action.index : choicevalue::IndexOf(dropdown, action.text);
    // The shown text is tried only when the action has no index and no value matched, so a
    // matching value wins over a matching display text.
    if (!action.index && index < 0) {
        index = dropdown->findText(action.text);
    }
    // Catches a text that was found nowhere (-1) as well as an index out of range: with three
    // options 0 to 2 pass and 3 fails.
    if (index < 0 || index >= dropdown->count()) {
        return Status::fail(
            QStringLiteral("no such option; the options are %1").arg(Options(dropdown)));
    }
    return widgetinput::Choose(dropdown, index);
}

Status Tap(WindowModule& module, const QString& which) {
    if (!module.flags().isToggle()) {
        return Status::fail(QStringLiteral("the entry is not a yes/no question"));
    }
    // "box" needs the single `toggle`, the other texts need the button of that name. A null
    // pointer shows that the entry was built in the other form.
    if (which == u"box") {
        if (module.toggle == nullptr) {
            return Status::fail(
                QStringLiteral("the entry shows \"Ja\" and \"Nein\", not a single tick box"));
        }
        return widgetinput::Tap(module.toggle);
    }
    // Relies on the text being one of the three that FillAction allows: what is neither "box" nor
    // "Ja" goes to the "Nein" button.
    QAbstractButton* button = which == u"Ja" ? module.ja() : module.nein();
    if (button == nullptr) {
        return Status::fail(
            QStringLiteral("the entry is a single tick box; it has no \"%1\"").arg(which));
    }
    return widgetinput::Tap(button);
}

Status Type(WindowModule& module, const QString& text) {
    if (!module.flags().isTextField() || module.field == nullptr) {
        return Status::fail(QStringLiteral("the entry is not a text question"));
    }
    return widgetinput::TypeReplacing(module.field, text);
}

Status Choose(WindowModule& module, const FillAction& action) {
    // Both of these question types keep their list in `dropdown`. An appointment wish has two
    // lists, which Wish tells apart.
    if (!module.flags().isEmpfehler() && !module.flags().isPflege()) {
        return Status::fail(
            QStringLiteral("the entry has no dropdown to choose from (\"day\" and \"time\" "
                           "pick an appointment wish)"));
    }
    return ChooseOption(module.dropdown, action);
}

Status Name(WindowModule& module, const QString& text) {
    if (!module.flags().isEmpfehler() || module.field == nullptr) {
        return Status::fail(QStringLiteral("the entry is not the referral question"));
    }
    // The field can exist and still be hidden, depending on the chosen option. A Choose action
    // that brings it up must therefore come before the Name action.
    if (!module.field->isVisible()) {
        return Status::fail(
            QStringLiteral("the referral's name field is not shown for the option \"%1\"")
                .arg(module.dropdown ? module.dropdown->currentText() : QString()));
    }
    return widgetinput::TypeReplacing(module.field, text);
}

Status Wish(WindowModule& module, const FillAction& action) {
    if (!module.flags().isWunsch()) {
        return Status::fail(QStringLiteral("the entry is not an appointment wish"));
    }
    // Perform sends only Day and Time here, so what is not Day is Time. ChooseOption deals with a
    // list that is null.
    return ChooseOption(action.kind == Kind::Day ? module.wunschTag() : module.wunschZeit(),
                        action);
}

// Serves only to word the failure in Perform: it tells an entry that the form left out from one
// the document does not have. The comparison is exact, so "19" does not find " 19".
bool InDocument(LoadUI& builder, const QString& entry) {
    const auto& results = builder.form().document().results;
    return std::any_of(results.begin(), results.end(),
                       [&](const DocumentEntry& e) { return e.lfdfragebogenentry == entry; });
}

}  // namespace

// The lambda holds a reference to the host, which must therefore outlive the driver.
FormDriver::FormDriver(FormHost& host)
    : builder_(host.builder()), showPage_([&host](int page) { host.ShowPage(page); }) {}

FormDriver::FormDriver(LoadUI& builder, std::function<void(int)> showPage)
    : builder_(builder), showPage_(std::move(showPage)) {}

Status FormDriver::Perform(const FillAction& action) {
    LoadUI& builder = builder_;
    WindowModule* module = builder.FindModule(action.entry);
    const int page = builder.PageOfEntry(action.entry);
    // Pages count from 1, so a smaller number means that the entry is on no page.
    if (module == nullptr || page < 1) {
        return Status::fail(InDocument(builder, action.entry)
                                ? QStringLiteral("the entry is in the document but not in the "
                                                 "form (no heading for its group, or a "
                                                 "control code without a module)")
                                : QStringLiteral("the document has no such entry"));
    }
    // Must come before the visibility test: Qt reports a widget as not visible while one of its
    // parents is hidden, as on a page that is not shown.
    showPage_(page);
    if (!module->root()->isVisible()) {
        return Status::fail(QStringLiteral("the entry is not shown on page %1").arg(page));
    }
    switch (action.kind) {
        case Kind::Tap:
            return Tap(*module, action.text);
        case Kind::Type:
            return Type(*module, action.text);
        case Kind::Choose:
            return Choose(*module, action);
        case Kind::Name:
            return Name(*module, action.text);
        case Kind::Day:
        case Kind::Time:
            return Wish(*module, action);
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return Status::fail(QStringLiteral("unknown action"));
}
