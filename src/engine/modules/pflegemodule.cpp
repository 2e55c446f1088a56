/*
 * Turns a stored care level into a dropdown selection and back. Setup has the stored answer
 * decoded to an index, and Answer has the current index encoded together with the list of option
 * values. The other methods name, colour and register the same dropdown, which Setup must have
 * found first.
 */
#include "engine/modules/pflegemodule.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "engine/model/answerencodings.h"
#include "engine/model/logging.h"
#include "engine/modules/modulecolors.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/text/accessiblename.h"
#include "platform/ui/text/choicevalue.h"

namespace {

// Keeps the dropdown's order, so a position in the list is also the index that goes to the encoder
// beside it.
QStringList OptionsOf(const QComboBox* dropdown) {
    QStringList options;
    for (int i = 0; i < dropdown->count(); ++i) {
        options.append(choicevalue::At(dropdown, i));
    }
    return options;
}

}  // namespace

void PflegeModule::Setup(WindowModule& module) {
    // Set directly rather than through ModuleLabel::Attach, so the label keeps the template's text
    // and gets no mandatory marker.
    module.myRichText = qobject_cast<QLabel*>(modulefonts::FirstChildWidget(module.root()));
    module.dropdown = module.root()->findChild<QComboBox*>(QStringLiteral("Dropdown"),
                                                           Qt::FindDirectChildrenOnly);
    if (!module.dropdown) {
        qCWarning(lcEngine) << "care-level module without dropdown:" << module.lfdfragenbogenentry;
        return;
    }
    // The option count goes to the decoder along with the answer, because the index has to fit the
    // options this template offers.
    module.dropdown->setCurrentIndex(
        answerencodings::DecodePflegegrad(module.antwort, module.dropdown->count()));
}

std::optional<nlohmann::ordered_json> PflegeModule::Answer(const WindowModule& module) const {
    if (!module.dropdown) {
        return std::nullopt;
    }
    // There is no comparison with the loaded answer, so an untouched dropdown answers too. With
    // nothing selected, currentIndex() is -1, and that value reaches the encoder.
    return module.answer().Object(answerencodings::EncodePflegegrad(
        OptionsOf(module.dropdown), module.dropdown->currentIndex()));
}

void PflegeModule::NameControls(const WindowModule& module) const {
    // The name follows the text on the label, which comes from the template; the entry's own
    // question steps in when the label is missing or its plain text is empty.
    const QString shown =
        module.myRichText ? accessiblename::Plain(module.myRichText->text()) : QString();
    accessiblename::SetChoice(module.dropdown,
                              shown.isEmpty() ? module.label().AccessibleQuestion() : shown);
}

void PflegeModule::ColorControls(WindowModule& module, const ModuleColors& colours) const {
    ModuleColors::SetTextColor(module.myRichText, colours.textOnSurface(colours.textBy2M()));
    ModuleColors::SetChoiceColors(module.dropdown, colours.choiceGraphic(),
                                  colours.choiceText(colours.textBy2M()));
}

void PflegeModule::AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const {
    if (module.dropdown) {
        texts.append(module.dropdown.data());
    }
}
