/*
 * Supplies the classic layout's templates as factory functions keyed by template name. Each
 * factory builds a fresh widget tree from a uic form class, and two of them also attach the
 * controls that give the copy its behaviour. Register loads the engine's resources and then hands
 * every factory to the registry, while Names reads the same table, so the two can't drift apart.
 */
#include "engine/moduletemplates.h"

#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QWidget>

#include "engine/modules/empfehlercontrol.h"
#include "engine/modules/togglecontrol.h"
#include "platform/ui/elements/templateregistry.h"
#include "platform/ui/layout/stackingrow.h"
#include "ui_classicpage.h"
#include "ui_empfehler.h"
#include "ui_inputfieldcustom.h"
#include "ui_pflegegrad.h"
#include "ui_togglecustom_2.h"
#include "ui_togglegroup_jn.h"
#include "ui_zeitauswahldropdown.h"

// The resources of a static library are registered by hand.
static void InitEngineResources() {
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stands outside
    // moduletemplates.
    Q_INIT_RESOURCE(engine);
}

namespace moduletemplates {
namespace {

using Factory = TemplateRegistry::Factory;

// The design names of the elements that uic renamed.
void RestoreSpacedNames(QWidget* root) {
    // A table rather than a general replacement, because some underscores belong to the design:
    // "Input_Field_Custom" becomes "Input_Field Custom" and keeps its first one.
    static const QHash<QString, QString> spaced{
        {QStringLiteral("Unteres_Panel"), QStringLiteral("Unteres Panel")},
        {QStringLiteral("Input_Field"), QStringLiteral("Input Field")},
        {QStringLiteral("Dropdowns_Unten"), QStringLiteral("Dropdowns Unten")},
        {QStringLiteral("Toggle_Custom_2"), QStringLiteral("Toggle Custom_2")},
        {QStringLiteral("Input_Field_Custom"), QStringLiteral("Input_Field Custom")},
        {QStringLiteral("Zeit_Auswahl_Drop_Down"), QStringLiteral("Zeit Auswahl Drop Down")},
    };
    TemplateRegistry::RestoreSpacedNames(root, spaced);
}

template <typename Form>
QWidget* Copy(QWidget* parent) {
    // The form object may go out of scope here: it only holds pointers, and the widgets setupUi
    // makes belong to root.
    auto* root = new QWidget(parent);
    Form form;
    form.setupUi(root);
    return root;
}

// Templates whose root is a frame, so that the module background can be coloured.
template <typename Form>
QWidget* CopyFrame(QWidget* parent) {
    // Names are restored after setupUi, since the children don't exist before it.
    auto* root = new QFrame(parent);
    Form form;
    form.setupUi(root);
    RestoreSpacedNames(root);
    return root;
}

const QHash<QString, Factory>& Factories() {
    static const QHash<QString, Factory> factories{
        {kClassicPage, &Copy<Ui::ClassicPage>},
        {QStringLiteral("ToggleGroup_jn"),
         [](QWidget* parent) {
             // The companions come last, when the copy has its children and their design names.
             QWidget* root = CopyFrame<Ui::ToggleGroupJn>(parent);
             new ToggleControl(root);
             new StackingRow(root);
             return root;
         }},
        {QStringLiteral("Toggle Custom_2"), &CopyFrame<Ui::ToggleCustom2>},
        {QStringLiteral("Input_Field Custom"), &CopyFrame<Ui::InputFieldCustom>},
        {QStringLiteral("Empfehler"),
         [](QWidget* parent) {
             // The dropdown is found by object name, so renaming it in the template would pass a
             // null pointer to the control.
             QWidget* root = CopyFrame<Ui::Empfehler>(parent);
             new EmpfehlerControl(root->findChild<QComboBox*>(QStringLiteral("Dropdown")));
             return root;
         }},
        {QStringLiteral("Zeit Auswahl Drop Down"), &CopyFrame<Ui::ZeitAuswahlDropDown>},
        {QStringLiteral("Pflegegrad"), &CopyFrame<Ui::Pflegegrad>},
    };
    return factories;
}

}  // namespace

// Resources are registered before the registry can make a first copy. QHash has no fixed order, so
// nothing may depend on the order of registration.
void Register(TemplateRegistry& registry) {
    InitEngineResources();
    for (auto it = Factories().begin(); it != Factories().end(); ++it) {
        registry.add(it.key(), it.value());
    }
}

QStringList Names() {
    return Factories().keys();
}

}  // namespace moduletemplates
