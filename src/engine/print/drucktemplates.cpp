/*
 * Maps template names to functions that build a fresh widget tree from a uic form, and offers that
 * map to a TemplateRegistry. Factories() is the one table behind both Register and Names, so a new
 * template needs a single entry there. Each factory runs through CopyFrame, which fills the frame
 * and then restores the names with spaces. Toggle groups and the referral block get their control
 * objects after that, because those need the finished tree.
 */
#include "engine/print/drucktemplates.h"

#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QWidget>

#include "engine/modules/empfehlercontrol.h"
#include "engine/modules/togglecontrol.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/layout/stackingrow.h"
#include "ui_druck_abschlusstext.h"
#include "ui_druck_briefkopf.h"
#include "ui_druck_einleitungtext.h"
#include "ui_druck_empfehler.h"
#include "ui_druck_heading.h"
#include "ui_druck_inputfield.h"
#include "ui_druck_inputfieldperson.h"
#include "ui_druck_patientname.h"
#include "ui_druck_pflegegrad.h"
#include "ui_druck_togglegroup_jn.h"
#include "ui_druck_togglegroup_jn_c.h"
#include "ui_druck_zeitauswahldropdown.h"
#include "ui_druckpage.h"

namespace drucktemplates {
namespace {

using Factory = TemplateRegistry::Factory;

// The design names of the elements that uic renamed.
void RestoreSpacedNames(QWidget* root) {
    // Only the names listed here are changed back, so a form element whose design name has a space
    // needs an entry, or a lookup by that name misses it. Replacing all underscores would not do:
    // "Druck_Input_Field Custom" keeps two of them and has one space.
    static const QHash<QString, QString> spaced{
        {QStringLiteral("Unteres_Panel"), QStringLiteral("Unteres Panel")},
        {QStringLiteral("Input_Field"), QStringLiteral("Input Field")},
        {QStringLiteral("Dropdowns_Unten"), QStringLiteral("Dropdowns Unten")},
        {QStringLiteral("Druck_Input_Field_Custom"), QStringLiteral("Druck_Input_Field Custom")},
        {QStringLiteral("Druck_Input_Field_Person_Custom"),
         QStringLiteral("Druck_Input_Field_Person Custom")},
        {QStringLiteral("Druck_Zeit_Auswahl_Drop_Down"),
         QStringLiteral("Druck_Zeit Auswahl Drop Down")},
    };
    TemplateRegistry::RestoreSpacedNames(root, spaced);
}

template <typename Form>
QWidget* CopyFrame(QWidget* parent) {
    // The parent owns the copy; with a null parent the caller does. The local form object holds
    // mere pointers into the tree, so it may go out of scope while the widgets live on.
    auto* root = new QFrame(parent);
    Form form;
    form.setupUi(root);
    RestoreSpacedNames(root);
    return root;
}

template <typename Form>
QWidget* CopyToggleGroup(QWidget* parent) {
    QWidget* root = CopyFrame<Form>(parent);
    // Both helpers are created on the filled root, so the toggles and the row exist by then.
    new ToggleControl(root);
    new StackingRow(root);
    return root;
}

QWidget* CopyEmpfehler(QWidget* parent) {
    QWidget* root = CopyFrame<Ui::DruckEmpfehler>(parent);
    // The dropdown is found by object name anywhere below the root, so renaming it in the form
    // breaks this lookup.
    new EmpfehlerControl(root->findChild<QComboBox*>(QStringLiteral("Dropdown")));
    return root;
}

// Built on the first call and kept for the rest of the run. The keys are the design names, spaces
// included.
const QHash<QString, Factory>& Factories() {
    static const QHash<QString, Factory> factories{
        {kPage, &CopyFrame<Ui::DruckPage>},
        {kBriefKopf, &CopyFrame<Ui::DruckBriefKopf>},
        {kEinleitungText, &CopyFrame<Ui::DruckEinleitungText>},
        {kAbschlussText, &CopyFrame<Ui::DruckAbschlussText>},
        {kPatientName, &CopyFrame<Ui::DruckPatientName>},
        {QStringLiteral("Druck_Heading"), &CopyFrame<Ui::DruckHeading>},
        {QStringLiteral("Druck_ToggleGroup_jn"), &CopyToggleGroup<Ui::DruckToggleGroupJn>},
        {QStringLiteral("Druck_ToggleGroup_jn_C"), &CopyToggleGroup<Ui::DruckToggleGroupJnC>},
        {QStringLiteral("Druck_Input_Field Custom"), &CopyFrame<Ui::DruckInputField>},
        {QStringLiteral("Druck_Input_Field_Person Custom"), &CopyFrame<Ui::DruckInputFieldPerson>},
        {QStringLiteral("Druck_Empfehler"), &CopyEmpfehler},
        {QStringLiteral("Druck_Zeit Auswahl Drop Down"), &CopyFrame<Ui::DruckZeitAuswahlDropDown>},
        {QStringLiteral("Druck_Pflegegrad"), &CopyFrame<Ui::DruckPflegegrad>},
    };
    return factories;
}

}  // namespace

void Register(TemplateRegistry& registry) {
    // Every call returns a reference to the same hash, so begin() and end() belong together.
    for (auto it = Factories().begin(); it != Factories().end(); ++it) {
        registry.add(it.key(), it.value());
    }
}

// A QHash has no fixed order, so the names do not come in the order of the table.
QStringList Names() {
    return Factories().keys();
}

}  // namespace drucktemplates
