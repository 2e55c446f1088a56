/*
 * Turns the entries of one form page into modules. CreateModule walks the entries in order:
 * GetModule copies the template, NewModule wraps the copy, and then a heading goes to the print
 * steps, while a question passes through SetUpQuestion and Place. The state that outlives a call
 * sits in the BuiltForm: the two field colours, the mandatory list and the font lists. A null
 * printSteps pointer leaves out the print-only steps.
 */
#include "engine/modulesetup.h"

#include "settings/designtexts.h"

#include <QComboBox>
#include <QWidget>

#include "engine/builtform.h"
#include "engine/datefieldcheck.h"
#include "engine/formrules.h"
#include "engine/formsettings.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/korvidate.h"
#include "engine/model/logging.h"
#include "engine/model/questionnairedocument.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/modulekinds.h"
#include "engine/modules/windowdialog.h"
#include "engine/print/printsteps.h"
#include "platform/ui/elements/templateregistry.h"

ModuleSetup::ModuleSetup(Parts parts, BuiltForm& form) : parts_(parts), form_(form) {}

// Question backgrounds alternate between two colours, and the second becomes the practice colour
// at quarter opacity. The faint colour starts from the setting each time, so building several
// pages doesn't fade it further. Without a practice colour the pair stays as it is.
void ModuleSetup::PrepareFieldColors() {
    BuiltForm& form = form_;
    const auto prax = parts_.settings->PraxColor();
    if (prax && form.fieldColors_[1] != *prax) {
        QColor faint = *prax;
        faint.setAlphaF(0.25f);
        form.fieldColors_[1] = faint;
    }
}

void ModuleSetup::CreateModule(const std::vector<const DocumentEntry*>& temp,
                               WindowDialog* window) {
    PrepareFieldColors();
    // The index also counts headings and entries without a template, so colours follow the
    // position in the list, not the number of questions shown.
    for (int index = 0; index < int(temp.size()); ++index) {
        const DocumentEntry& entry = *temp[std::size_t(index)];
        // The copy starts out under the window's page in the print layout too, so window must not
        // be null there either.
        QWidget* root = GetModule(entry.control, entry.lfdfragebogenentry, form_.IsThreestate(),
                                  form_.druckansicht_, window->page());
        if (root == nullptr) {
            // The classic layout has no heading module: the heading is the page.
            if (!entry.isHeading()) {
                qCDebug(lcEngine) << "GO IS NULL";
            }
            continue;
        }
        WindowModule* module = NewModule(root, entry);
        // A heading gets no answer, mandatory flag or rules, and PlaceHeading chooses its page, so
        // it skips Place.
        if (entry.isHeading()) {
            if (parts_.printSteps != nullptr) {
                module->SetModuleValues();
                parts_.printSteps->PlaceHeading(module);
            }
            continue;
        }
        SetUpQuestion(module, entry, index);
        Place(module, window);
    }
}

WindowModule* ModuleSetup::NewModule(QWidget* root, const DocumentEntry& entry) {
    const bool druckansicht = form_.druckansicht_;
    const int schriftgroesse = form_.schriftgroesse_;
    // Sized while its texts are still empty: a rich text that is resized after it is set is
    // laid out twice.
    modulefonts::SetPixelSize(
        root, druckansicht ? FontRegistry::PrintTextSize(schriftgroesse) : schriftgroesse);
    auto* module = new WindowModule(root);
    module->lfdfragenbogenentry = entry.lfdfragebogenentry;
    module->lfdgroup = entry.lfdgroup;
    module->control = entry.control;
    // Trimmed so that punctuation added for print follows the last word directly: "Name " becomes
    // "Name:" and not "Name :".
    module->fragetext = entry.fragetext.trimmed();
    module->druckansicht = druckansicht;
    return module;
}

// Fills in everything the module holds before SetModuleValues, then applies colours, font lists,
// sizes and rules to the result.
void ModuleSetup::SetUpQuestion(WindowModule* module, const DocumentEntry& entry, int index) {
    BuiltForm& form = form_;
    const bool druckansicht = form.druckansicht_;
    const bool threestate = form.IsThreestate();
    const bool print = druckansicht && parts_.printSteps != nullptr;
    // This changes fragetext itself, so it has to come before SetModuleValues.
    if (print) {
        parts_.printSteps->AppendAdmissionPunctuation(module);
    }
    module->antwort = entry.antwort;
    if (entry.hasPflicht) {
        module->pflicht = entry.pflicht;
        if (module->flags().isPflicht()) {
            form.mandatory_.Add(module->lfdfragenbogenentry);
        }
    }
    // The stored date is turned into its display form; an empty answer stays empty and is not
    // converted.
    if (module->lfdfragenbogenentry == entries::kDate && !module->antwort.isEmpty()) {
        module->antwort = korvidate::ToDisplay(module->antwort);
    }
    // Handed over after the step above, so the set already includes this entry if it is mandatory.
    module->SetMandatoryList(form.mandatory_.Set());
    module->threestate = threestate;
    if (module->control == u"p" && form.document_.isEmpfart) {
        module->SetEmpfart(form.document_.empfart);
    }
    module->SetModuleValues();
    DateFieldCheck::Attach(module, parts_.settings);
    // Even positions take the first colour and odd ones the second: entries 0, 1, 2 get colours 0,
    // 1, 0. Printed modules are left uncoloured.
    if (!druckansicht) {
        module->SetModuleColor(form.fieldColors_[std::size_t(index % 2)],
                               parts_.settings->PraxColor());
    }
    module->AddTextToList(form.fonts_.textSchriftgroesse);
    module->AddRichTextToList(form.fonts_.richtextSchriftgroesse);
    if (print) {
        parts_.printSteps->SizeModule(module, form.schriftgroesse_);
    }
    parts_.rules->Apply(module, threestate || druckansicht);
    // A title is appended to the page at once, so it must come before Place adds the question it
    // belongs above.
    if (print) {
        parts_.printSteps->PlaceTitles(module);
    }
    if (module->lfdfragenbogenentry == entries::kReferral && !druckansicht &&
        form.schriftgroesse_ == 40) {
        modulefonts::SetBestFit(module->dropdown, true, form.schriftgroesse_);
    }
}

// In print the page comes from PageFor and window is ignored; if PageFor returns null, the module
// is added to no page.
void ModuleSetup::Place(WindowModule* module, WindowDialog* window) {
    if (form_.druckansicht_ && parts_.printSteps != nullptr) {
        if (WindowDialog* page = parts_.printSteps->PageFor(module)) {
            page->AddValue(module);
        }
    } else {
        window->AddValue(module);
    }
}

QString ModuleSetup::TemplateName(const QString& control, const QString& lfdfragennr,
                                  bool threestate, bool druckansicht) {
    return modulekinds::TemplateName(control, lfdfragennr, threestate, druckansicht);
}

QWidget* ModuleSetup::GetModule(const QString& control, const QString& lfdfragennr, bool threestate,
                                bool druckansicht, QWidget* parent) const {
    const QString name = TemplateName(control, lfdfragennr, threestate, druckansicht);
    // An empty name means there is no template for this control, so the registry isn't asked.
    QWidget* copy = name.isEmpty() ? nullptr : parts_.registry->create(name, parent);
    // The template's own captions speak the device's language; the practice's texts come later.
    DesignTexts::Translate(copy);
    return copy;
}
