#include "engine/modules/togglemodule.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "engine/modulecolors.h"
#include "engine/windowmodule.h"
#include "platform/ui/text/accessiblename.h"

void ToggleModule::Setup(WindowModule& module) {
    QWidget* root = module.root();
    module.SetLabel(root->findChild<QLabel*>(), module.isPflicht() && module.JaNeinForm());
    module.toggles = root->findChildren<QAbstractButton*>();
    module.toggle =
        root->findChild<QAbstractButton*>(QStringLiteral("Toggle"), Qt::FindDirectChildrenOnly);
    const QString& antwort = module.antwort;
    if (!module.JaNeinForm()) {
        if (module.toggle) {
            module.toggle->setChecked(!antwort.isEmpty() && antwort != u"n");
            module.TickOnLabelTap();
        }
        return;
    }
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
    if (!module.JaNeinForm()) {
        if (module.toggle && module.toggle->isChecked()) {
            return module.AnswerObject(QStringLiteral("j"));
        }
        return std::nullopt;
    }
    for (const QAbstractButton* button : module.toggles) {
        if (button->isChecked()) {
            return module.AnswerObject(button->objectName() == u"Ja" ? QStringLiteral("j")
                                                                     : QStringLiteral("n"));
        }
    }
    if (module.InMandatoryList()) {
        return module.AnswerObject(QString());
    }
    return std::nullopt;
}

void ToggleModule::NameControls(const WindowModule& module) const {
    const QString question = module.AccessibleQuestion();
    if (!module.JaNeinForm()) {
        accessiblename::Set(module.toggle, question, module.AccessibleHint());
        return;
    }
    for (QAbstractButton* button : module.toggles) {
        accessiblename::Set(button, accessiblename::ForAnswer(button->text(), question),
                            module.AccessibleHint());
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
    if (!module.JaNeinForm()) {
        return;
    }
    for (qsizetype i = 0; i < std::min<qsizetype>(2, module.toggles.size()); ++i) {
        texts.append(module.toggles[i]);
    }
}
