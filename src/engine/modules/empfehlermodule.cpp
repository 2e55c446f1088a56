/*
 * Carries a referral question from its template copy to the answer object. Setup finds the
 * controls, fills the list and applies the document's answer; Answer encodes the controls again.
 * Both build their options from the same empfart list, so an index stands for the same source in
 * both directions. With either control missing, Answer yields nothing.
 */
#include "engine/modules/empfehlermodule.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "engine/model/answerencodings.h"
#include "engine/model/logging.h"
#include "engine/modules/modulecolors.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/look/colorscale.h"
#include "platform/ui/text/accessiblename.h"
#include "platform/ui/text/choicevalue.h"
#include "settings/apptext.h"

void EmpfehlerModule::Setup(WindowModule& module) {
    QWidget* root = module.root();
    module.label().Attach(root->findChild<QLabel*>(QStringLiteral("Fragetext")), false);
    QWidget* panel = root->findChild<QWidget*>(QStringLiteral("Unteres Panel"));
    if (panel == nullptr) {
        qCWarning(lcEngine) << "referral module without its panel:" << module.lfdfragenbogenentry;
        return;
    }
    module.dropdown = panel->findChild<QComboBox*>(QStringLiteral("Dropdown"));
    module.field = panel->findChild<QLineEdit*>(QStringLiteral("Input Field"));
    QComboBox* dropdown = module.dropdown;
    QLineEdit* field = module.field;
    if (dropdown == nullptr || field == nullptr) {
        return;
    }
    const QStringList options = answerencodings::ReferralOptions(module.answer().empfart());
    // Drops the rows the template copy brought along, so the options start at row 0 and the two
    // Relabel calls meet the fixed sources.
    dropdown->clear();
    dropdown->addItems(options);
    // The two fixed sources that lead the options are the app's words, shown in the device's
    // language; the answer is made from the option chosen, in the words the practice reads.
    choicevalue::Relabel(dropdown, 0, AppText::Main(QStringLiteral("referralPersonal")));
    choicevalue::Relabel(dropdown, 1, AppText::Main(QStringLiteral("referralReferredBy")));
    // Filling an empty dropdown already selects row 0, so setting 0 alone would emit no change.
    // The detour over 1 makes listeners such as EmpfehlerControl run again, now with the final
    // captions.
    dropdown->setCurrentIndex(1);
    dropdown->setCurrentIndex(0);

    const answerencodings::Referral referral =
        answerencodings::DecodeReferral(module.antwort, options);
    dropdown->setCurrentIndex(referral.option);
    // Comes after the index is set, because that change may let EmpfehlerControl switch the field;
    // the decoded answer has the last word.
    field->setVisible(referral.nameShown);
    if (!referral.name.isEmpty()) {
        field->setText(referral.name);
    }
}

std::optional<nlohmann::ordered_json> EmpfehlerModule::Answer(const WindowModule& module) const {
    if (!module.dropdown || !module.field) {
        return std::nullopt;
    }
    // isHidden reports only the field's own state. isVisible would also be false while a parent is
    // not on screen, and the typed name would then count as not shown.
    const auto answer = answerencodings::EncodeReferral(
        {module.dropdown->currentIndex(), module.field->text(), !module.field->isHidden()},
        answerencodings::ReferralOptions(module.answer().empfart()));
    if (!answer) {
        return std::nullopt;
    }
    return module.answer().Object(*answer);
}

void EmpfehlerModule::ColorControls(WindowModule& module, const ModuleColors& colours) const {
    // Hidden texts too: the name field's caption appears later.
    for (QLabel* text : module.root()->findChildren<QLabel*>()) {
        ModuleColors::SetTextColor(text, colours.textOnSurface(colours.textBy2P()));
    }
    ModuleColors::SetChoiceColors(module.dropdown, colours.choiceGraphic(),
                                  colours.choiceText(colours.textBy2P()));
    ModuleColors::SetChoiceItems(module.dropdown, colours.doubledP(),
                                 ColorScale::divided(colours.p, 0.75));
}

void EmpfehlerModule::AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const {
    if (module.dropdown) {
        texts.append(module.dropdown.data());
    }
    if (module.field) {
        texts.append(module.field.data());
    }
}

void EmpfehlerModule::NameControls(const WindowModule& module) const {
    const QString question = module.label().AccessibleQuestion();
    accessiblename::SetChoice(module.dropdown, question);
    if (module.field) {
        accessiblename::Set(module.field,
                            accessiblename::ForAnswer(module.field->placeholderText(), question));
    }
}

void EmpfehlerModule::FitToFontSize(WindowModule& module, int schriftgroesse) const {
    // At exactly 30 best fit is still off and the font stays as it is; at 31 the caption may take
    // up to 31 pixels.
    modulefonts::SetBestFit(module.dropdown, schriftgroesse > 30, schriftgroesse);
}
