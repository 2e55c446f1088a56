/*
 * Shows an entry's answer in a line edit and reads it back, with special handling by entry number
 * for names, dates and read-only entries. Setup prepares the field and sets isImportantField_,
 * which decides later whether Answer takes the loaded answer or the field's text. Answer and
 * HasInvalidText apply the same date test, so a text that is reported as invalid is also one that
 * is not sent.
 */
#include "engine/modules/textfieldmodule.h"

#include "settings/apptext.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "engine/model/entrynumbers.h"
#include "engine/model/korvidate.h"
#include "engine/model/logging.h"
#include "engine/modules/modulefonts.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/text/accessiblename.h"

namespace {

constexpr int kNameLimit = 45;
constexpr int kDateLimit = 10;

}  // namespace

// Needs the loaded answer to be stored in module.answer() already, because a read-only date
// overwrites module.antwort with its display form here.
void TextFieldModule::Setup(WindowModule& module) {
    QWidget* root = module.root();
    module.label().Attach(qobject_cast<QLabel*>(modulefonts::FirstChildWidget(root)),
                          module.flags().isPflicht());
    module.field =
        root->findChild<QLineEdit*>(QStringLiteral("InputField"), Qt::FindDirectChildrenOnly);
    if (!module.field) {
        qCWarning(lcEngine) << "text module without InputField:" << module.lfdfragenbogenentry;
        return;
    }
    const QString& entry = module.lfdfragenbogenentry;
    // Set before the text goes in: QLineEdit cuts text at its maximum length, so a loaded name of
    // 50 characters would show its first 45.
    if (entries::HasNameLimit(entry)) {
        module.field->setMaxLength(kNameLimit);
    }
    if (entry == entries::kReadOnlyDate && !module.antwort.isEmpty()) {
        module.antwort = korvidate::ToDisplay(module.antwort);
    }
    module.field->setText(module.antwort);
    if (entry == entries::kDate) {
        module.field->setMaxLength(kDateLimit);
        // The form the date is read in; the keyboard opens on its digits.
        module.field->setPlaceholderText(AppText::Main(QStringLiteral("datePlaceholder")));
        // Added to the hints the template already has, so those stay in force.
        module.field->setInputMethodHints(module.field->inputMethodHints() | Qt::ImhPreferNumbers);
    }
    // Reached only when the field was found; without it isImportantField_ stays false and Answer
    // returns nothing.
    if (entries::IsReadOnly(entry)) {
        isImportantField_ = true;
        module.field->setReadOnly(true);
        // An empty field that cannot be typed in should not show a prompt, so the template's
        // placeholder goes.
        if (module.antwort.isEmpty()) {
            module.field->setPlaceholderText(QString());
        }
    }
}

std::optional<nlohmann::ordered_json> TextFieldModule::Answer(const WindowModule& module) const {
    // Read-only entries go back exactly as Korvi sent them, whatever the patient looked at.
    if (isImportantField_) {
        // Taken from the stored answer and not from the field, which may hold a reformatted date
        // or a text cut to its length limit.
        const QString& loaded = module.answer().geladeneAntwort();
        return loaded.isEmpty() ? module.answer().Object() : module.answer().Object(loaded);
    }
    if (!module.field) {
        return std::nullopt;
    }
    const QString text = module.field->text();
    if (text.isEmpty()) {
        // A mandatory entry left empty passes an explicit empty string; any other empty entry uses
        // the call without a value.
        return module.answer().InMandatoryList() ? module.answer().Object(QString())
                                                 : module.answer().Object();
    }
    if (entries::IsDateEntry(module.lfdfragenbogenentry)) {
        // A text that is no date is never sent as a broken Korvi date; the mandatory check
        // stops the send before it comes to this.
        if (!korvidate::IsDisplayDate(text)) {
            return module.answer().Object();
        }
        return module.answer().Object(WindowModule::Date2db(text));
    }
    return module.answer().Object(text);
}

void TextFieldModule::AddTexts(const WindowModule& module, QList<QPointer<QWidget>>& texts) const {
    if (module.field) {
        texts.append(module.field.data());
    }
}

void TextFieldModule::NameControls(const WindowModule& module) const {
    accessiblename::Set(module.field, module.label().AccessibleQuestion(),
                        module.label().AccessibleHint());
}

bool TextFieldModule::HasInvalidText(const WindowModule& module) const {
    // Read-only entries are exempt, since their text is not the patient's and Answer does not read
    // it.
    if (isImportantField_ || !module.field || !entries::IsDateEntry(module.lfdfragenbogenentry)) {
        return false;
    }
    // Empty is not invalid: a date left blank is a matter for the mandatory check.
    const QString text = module.field->text();
    return !text.isEmpty() && !korvidate::IsDisplayDate(text);
}
