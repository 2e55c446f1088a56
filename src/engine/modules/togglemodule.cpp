/*
 * Handles a yes/no entry in two forms, and JaNeinForm() picks the branch in most methods. The
 * tick-box form works on module.toggle, the Ja/Nein form on the buttons in module.toggles, told
 * apart by object name. Setup fills both members and turns the stored "j" or "n" into checked
 * buttons; Answer turns them back into the same codes.
 */
#include "engine/modules/togglemodule.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "engine/modules/modulecolors.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/text/accessiblename.h"

void ToggleModule::Setup(WindowModule& module) {
    QWidget* root = module.root();
    // The tick-box form shows no marker even when the entry is mandatory, and its accessible hint
    // is then empty as well.
    module.label().Attach(root->findChild<QLabel*>(),
                          module.flags().isPflicht() && module.flags().JaNeinForm());
    module.toggles = root->findChildren<QAbstractButton*>();
    module.toggle =
        root->findChild<QAbstractButton*>(QStringLiteral("Toggle"), Qt::FindDirectChildrenOnly);
    const QString& antwort = module.antwort;
    if (!module.flags().JaNeinForm()) {
        if (module.toggle) {
            // Any stored text other than "n" counts as yes: "j" ticks the box, while "n" and an
            // empty answer leave it clear.
            module.toggle->setChecked(!antwort.isEmpty() && antwort != u"n");
            module.label().TickOnTap();
        }
        return;
    }
    // With "j" the button "Ja" is checked and "Nein" is not touched here; with "n" it is the
    // reverse. Any other text leaves the buttons as the template has them.
    for (QAbstractButton* button : std::as_const(module.toggles)) {
        if (antwort.isEmpty()) {
            button->setChecked(false);
        } else if (antwort == u"j" && button->objectName() == u"Ja") {
            button->setChecked(true);
        } else if (antwort == u"n" && button->objectName() == u"Nein") {
            button->setChecked(true);
        }
    }
}

std::optional<nlohmann::ordered_json> ToggleModule::Answer(const WindowModule& module) const {
    if (!module.flags().JaNeinForm()) {
        // A clear tick box gives no answer at all, not "n", because it cannot tell a no from a
        // question that was passed over.
        if (module.toggle && module.toggle->isChecked()) {
            return module.answer().Object(QStringLiteral("j"));
        }
        return std::nullopt;
    }
    // The first checked button decides. Whatever is not named "Ja" counts as "n", so the object
    // names in the template are part of the answer's encoding.
    for (const QAbstractButton* button : module.toggles) {
        if (button->isChecked()) {
            return module.answer().Object(button->objectName() == u"Ja" ? QStringLiteral("j")
                                                                        : QStringLiteral("n"));
        }
    }
    // Neither button is checked: a mandatory question still reports itself with an empty answer,
    // an optional one is left out.
    if (module.answer().InMandatoryList()) {
        return module.answer().Object(QString());
    }
    return std::nullopt;
}

void ToggleModule::NameControls(const WindowModule& module) const {
    const QString question = module.label().AccessibleQuestion();
    if (!module.flags().JaNeinForm()) {
        accessiblename::Set(module.toggle, question, module.label().AccessibleHint());
        return;
    }
    // Both buttons belong to one question, so each name joins the button's own text with it; the
    // question alone would make them sound alike.
    for (QAbstractButton* button : module.toggles) {
        accessiblename::Set(button, accessiblename::ForAnswer(button->text(), question),
                            module.label().AccessibleHint());
    }
}

void ToggleModule::ColorControls(WindowModule& module, const ModuleColors& colours) const {
    for (QLabel* text : module.root()->findChildren<QLabel*>()) {
        ModuleColors::SetTextColor(text, colours.textOnSurface(colours.textBy2P()));
    }
    if (module.threestate) {
        for (QAbstractButton* toggle : std::as_const(module.toggles)) {
            ModuleColors::SetSwitchGraphic(toggle, colours.selectedSwitch(),
                                           colours.selectedCaption());
        }
    } else {
        ModuleColors::SetSwitchGraphic(module.toggle, colours.selectedSwitch(),
                                       colours.selectedCaption());
    }
}

void ToggleModule::AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const {
    if (!module.flags().JaNeinForm()) {
        return;
    }
    // Takes the first two buttons, or fewer if the template has fewer, so the index stays inside
    // the list.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, module.toggles.size()); ++i) {
        texts.append(module.toggles[i]);
    }
}
