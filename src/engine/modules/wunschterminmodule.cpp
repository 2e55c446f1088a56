/*
 * Maps an appointment wish, a weekday and a time of day, to two dropdowns and back. Setup finds
 * the dropdowns, notes what the template has selected and then selects the decoded wish. Answer
 * compares the current choice with that noted selection, not with the loaded wish. The remaining
 * methods name, colour and register the dropdowns and the captions beside them.
 */
#include "engine/modules/wunschterminmodule.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "engine/model/answerencodings.h"
#include "engine/model/answeroptions.h"
#include "engine/model/logging.h"
#include "engine/modules/modulecolors.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/text/accessiblename.h"
#include "platform/ui/text/choicevalue.h"

void WunschTerminModule::Setup(WindowModule& module) {
    QWidget* panel = module.root()->findChild<QWidget*>(QStringLiteral("Dropdowns Unten"));
    if (panel == nullptr) {
        qCWarning(lcEngine) << "appointment module without dropdowns:"
                            << module.lfdfragenbogenentry;
        return;
    }
    wunschTag_ = panel->findChild<QComboBox*>(QStringLiteral("Dropdown_1"));
    wunschZeit_ = panel->findChild<QComboBox*>(QStringLiteral("Dropdown_2"));
    // One dropdown alone cannot hold a wish, so nothing is selected here, and Answer makes the
    // same check.
    if (!wunschTag_ || !wunschZeit_) {
        return;
    }
    // Must be read before the loaded wish is selected below; otherwise a loaded wish would count
    // as the starting state and Answer would drop it when left untouched.
    oldTermin = choicevalue::Current(wunschTag_);
    oldZeit = choicevalue::Current(wunschZeit_);
    const auto wish = answerencodings::DecodeWunschTermin(module.antwort);
    // The index comes from the option list but is used on the dropdown, so the template's options
    // must stand in the same order as Weekdays() and DayTimes().
    wunschTag_->setCurrentIndex(answeroptions::OptionIndex(answeroptions::Weekdays(), wish.day));
    wunschZeit_->setCurrentIndex(answeroptions::OptionIndex(answeroptions::DayTimes(), wish.time));
}

std::optional<nlohmann::ordered_json> WunschTerminModule::Answer(const WindowModule& module) const {
    if (!wunschTag_ || !wunschZeit_) {
        return std::nullopt;
    }
    const answerencodings::WunschTermin wish{choicevalue::Current(wunschTag_),
                                             choicevalue::Current(wunschZeit_)};
    // No answer while both dropdowns stand at the template's selection. A change to one is enough:
    // a new day with the old time sends both parts. A loaded wish that differs from the template's
    // selection is sent again even if the patient changes nothing.
    if (wish.day == oldTermin && wish.time == oldZeit) {
        return std::nullopt;
    }
    return module.answer().Object(answerencodings::EncodeWunschTermin(wish));
}

void WunschTerminModule::NameControls(const WindowModule& module) const {
    // Captions are matched by position: the first names the weekday dropdown, the second the time
    // dropdown. Reordering the labels in the template would swap the spoken names.
    QList<QLabel*> captions;
    if (QWidget* labels = modulefonts::FirstChildWidget(module.root())) {
        captions = labels->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    }
    const auto caption = [&](qsizetype i) {
        const QString text =
            i < captions.size() ? accessiblename::Plain(captions[i]->text()) : QString();
        // A caption that is missing or has no plain text is replaced by the question, so the
        // dropdown still gets a name.
        return text.isEmpty() ? module.label().AccessibleQuestion() : text;
    };
    accessiblename::SetChoice(wunschTag_, caption(0));
    accessiblename::SetChoice(wunschZeit_, caption(1));
}

void WunschTerminModule::ColorControls(WindowModule& module, const ModuleColors& colours) const {
    // The captions are looked up separately from the dropdowns because the two take different text
    // colours, textBy2M() here and textBy2P() below.
    if (QWidget* labels = modulefonts::FirstChildWidget(module.root())) {
        for (QLabel* text : labels->findChildren<QLabel*>()) {
            ModuleColors::SetTextColor(text, colours.textOnSurface(colours.textBy2M()));
        }
    }
    for (QComboBox* choice : module.root()->findChildren<QComboBox*>()) {
        ModuleColors::SetChoiceColors(choice, colours.choiceGraphic(),
                                      colours.choiceText(colours.textBy2P()));
    }
}

void WunschTerminModule::AddTexts(const WindowModule& /*module*/,
                                  QList<QPointer<QWidget>>& texts) const {
    // The dropdowns are checked one by one, so one that was found is registered even when the
    // other is missing.
    if (wunschTag_) {
        texts.append(wunschTag_.data());
    }
    if (wunschZeit_) {
        texts.append(wunschZeit_.data());
    }
}

void WunschTerminModule::AddRichTexts(const WindowModule& module,
                                      QList<QPointer<QLabel>>& texts) const {
    if (QWidget* labels = modulefonts::FirstChildWidget(module.root())) {
        // Takes the direct children, the same labels that NameControls reads, while ColorControls
        // also reaches labels nested deeper.
        for (QLabel* label : labels->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            texts.append(label);
        }
    }
}
