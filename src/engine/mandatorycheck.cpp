/*
 * Finds the first module that holds up a send and points the patient to it. The builder registers
 * mandatory entries through Add; pflichtantwort then walks the windows in order and remembers the
 * first module that IsUnanswered reports. pflichtFehlMessage and ShowMissingAnswer work from that
 * memory, so they have something to tell only after a failed pflichtantwort.
 */
#include "engine/mandatorycheck.h"

#include <QLineEdit>

#include "engine/builtform.h"
#include "engine/datefieldcheck.h"
#include "engine/formsettings.h"
#include "engine/modules/windowdialog.h"
#include "platform/json.h"

MandatoryCheck::MandatoryCheck(BuiltForm& form, const FormSettings& settings)
    : form_(form), settings_(settings) {}

void MandatoryCheck::Add(const QString& entry) {
    list_.append(entry);
    set_.insert(entry);
}

const QStringList& MandatoryCheck::pflichtCheck() {
    form_.ensureComplete();
    return list_;
}

bool MandatoryCheck::pflichtantwort() {
    pflichtFehlEntry_.clear();
    pflichtFehlIsDate_ = false;
    pflichtFehlModule_ = nullptr;
    for (const WindowDialog* window : form_.windows()) {
        for (WindowModule* module : window->results) {
            if (IsUnanswered(*module)) {
                pflichtFehlModule_ = module;
                pflichtFehlEntry_ = module->lfdfragenbogenentry;
                pflichtFehlIsDate_ = module->HasInvalidDate();
                break;
            }
        }
        if (pflichtFehlModule_) {
            break;
        }
    }
    if (!pflichtFehlModule_) {
        return true;
    }
    const int page = form_.PageOfEntry(pflichtFehlEntry_);
    // A page number below 1 means no usable page, and pflichFehl_ keeps its former value.
    if (page > 0) {
        pflichFehl_ = page;
    }
    return false;
}

// A date that is no date blocks the send as a missing mandatory answer does.
bool MandatoryCheck::IsUnanswered(const WindowModule& module) const {
    // Asked before the mandatory list, so an invalid date in an optional question blocks the send
    // too.
    if (module.HasInvalidDate()) {
        return true;
    }
    if (!set_.contains(module.lfdfragenbogenentry)) {
        return false;
    }
    const auto answer = module.GetJsonStringFromModule();
    // Only an "antwort" that is present and empty counts as missing. A module that gives no JSON,
    // or JSON without that member, does not block.
    return answer && Json::member(*answer, "antwort") != nullptr &&
           Json::memberString(*answer, "antwort").isEmpty();
}

QString MandatoryCheck::pflichtFehlMessage(const QString& missingText) const {
    const WindowModule* module = pflichtFehlModule_;
    // The QPointer turns null when the module is destroyed, and then only the caller's text is
    // left.
    if (module == nullptr) {
        return missingText;
    }
    QString reason = missingText;
    if (pflichtFehlIsDate_ && module->field) {
        reason = DateFieldCheck::Message(module->field->text(), settings_);
    }
    const QString question = module->label().AccessibleQuestion();
    return question.isEmpty() ? reason : reason + u'\n' + question;
}

void MandatoryCheck::ShowMissingAnswer() {
    WindowModule* module = pflichtFehlModule_;
    if (module == nullptr || module->root() == nullptr) {
        return;
    }
    // The print page has to be showing before the scroll at the end can bring the module into
    // sight.
    if (form_.IsDruckForm()) {
        form_.ShowPage(form_.PageOfEntry(module->lfdfragenbogenentry));
    }
    // Deleting the old mark takes its caption and frame along, so this check shows one mark at a
    // time.
    delete mark_;
    // The callback can outlive the module, hence the watched pointer: once the module is gone it
    // reports nothing missing. It also uses this check, which must still exist when a control
    // changes.
    const QPointer<WindowModule> watched(module);
    mark_ = new MissingAnswerMark(module, settings_.GetLStr(QStringLiteral("bitteBeantworten")),
                                  [this, watched] { return watched && IsUnanswered(*watched); });
    mark_->ScrollIntoView();
}
