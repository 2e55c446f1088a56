/*
 * Holds an entry's data and controls and passes the work on to the kind object that
 * SetModuleValues creates from the control code. The kind reads and writes this object's public
 * members, and its label and answer helpers, so it needs no copy of them. Until a kind exists, or
 * when the code has none, the calls that depend on it do nothing or return an empty result.
 */
#include "engine/modules/windowmodule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QWidget>

#include "engine/model/korvidate.h"
#include "engine/modules/modulecolors.h"
#include "engine/modules/modulekind.h"
#include "engine/modules/modulekinds.h"
#include "engine/modules/textfieldmodule.h"
#include "engine/modules/wunschterminmodule.h"
#include "platform/ui/look/colorscale.h"
#include "settings/global.h"

using nlohmann::ordered_json;

WindowModule::WindowModule(QWidget* templateRoot) : QObject(templateRoot) {
    setObjectName(QStringLiteral("WindowModule"));
}

// Defined here, where ModuleKind is a complete type, because the unique_ptr in the header has to
// delete it.
WindowModule::~WindowModule() = default;

WindowModule* WindowModule::Of(const QWidget* root) {
    // Looks at direct children alone, which is where the constructor puts the module, so a module
    // deeper below the widget is not returned for it.
    return root == nullptr ? nullptr
                           : root->findChild<WindowModule*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* WindowModule::root() const {
    return static_cast<QWidget*>(parent());
}

// The order matters. The loaded answer is stored before Setup, which may rewrite antwort for
// display. kind_ is set before Setup, which asks flags(), and flags() passes an empty control code
// while there is no kind. NameControls comes last because it names the controls that Setup finds.
void WindowModule::SetModuleValues() {
    root()->setObjectName(fragetext);
    answer_.SetGeladeneAntwort(antwort);
    kind_ = modulekinds::Create(control);
    if (kind_ != nullptr) {
        kind_->Setup(*this);
        kind_->NameControls(*this);
    }
}

void WindowModule::SetMandatoryList(const QSet<QString>* pflichtCheck) {
    answer_.SetMandatoryList(pflichtCheck);
}

void WindowModule::SetEmpfart(const QStringList& sources) {
    answer_.SetEmpfart(sources);
}

void WindowModule::AddTextToList(QList<QPointer<QWidget>>& textList) const {
    if (kind_ != nullptr) {
        kind_->AddTexts(*this, textList);
    }
}

void WindowModule::AddRichTextToList(QList<QPointer<QLabel>>& richTextList) const {
    if (kind_ != nullptr) {
        kind_->AddRichTexts(*this, richTextList);
    }
}

void WindowModule::FitToFontSize(int schriftgroesse) {
    if (kind_ != nullptr) {
        kind_->FitToFontSize(*this, schriftgroesse);
    }
}

void WindowModule::SetModuleColor(const QColor& c, const std::optional<QColor>& prax) {
    if (kind_ == nullptr) {
        return;
    }
    kind_->SetColor(*this, c);
    // The marker's red is computed against the row behind it, so a new row colour needs the label
    // text built again; an unmarked label has nothing that depends on it.
    if (label_.marked()) {
        label_.Show(ModuleColors{c, QColor()}.surface());
    }
    // Without a practice colour the controls inside keep the colours they have.
    if (prax) {
        kind_->ColorControls(*this, ModuleColors{c, *prax});
    }
}

std::optional<ordered_json> WindowModule::GetJsonStringFromModule() const {
    return kind_ != nullptr ? kind_->Answer(*this) : std::nullopt;
}

bool WindowModule::HasInvalidDate() const {
    return kind_ != nullptr && kind_->HasInvalidText(*this);
}

ModuleFlags WindowModule::flags() const {
    // The cast gives null for other kinds and for no kind, so importantField is true only for a
    // text module whose Setup has found the entry read-only.
    const auto* text = dynamic_cast<const TextFieldModule*>(kind_.get());
    return ModuleFlags({.control = kind_ != nullptr ? control : QString(),
                        .pflicht = pflicht,
                        .importantField = text != nullptr && text->isImportantField(),
                        .jaNeinForm = threestate || druckansicht});
}

bool WindowModule::BrightLuminance(const QColor& colour) {
    return ColorScale::brighterThan(colour, 0.128);
}

QString WindowModule::Date2db(const QString& text) {
    return korvidate::ToKorvi(text);
}

QAbstractButton* WindowModule::ja() const {
    return root()->findChild<QAbstractButton*>(QStringLiteral("Ja"));
}

QAbstractButton* WindowModule::nein() const {
    return root()->findChild<QAbstractButton*>(QStringLiteral("Nein"));
}

QButtonGroup* WindowModule::toggleGroup() const {
    return root()->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
}

QComboBox* WindowModule::wunschTag() const {
    // The dropdowns belong to the kind object, so the cast both checks the kind and gives access
    // to them; any other kind yields nullptr.
    const auto* wish = dynamic_cast<const WunschTerminModule*>(kind_.get());
    return wish != nullptr ? wish->wunschTag() : nullptr;
}

QComboBox* WindowModule::wunschZeit() const {
    const auto* wish = dynamic_cast<const WunschTerminModule*>(kind_.get());
    return wish != nullptr ? wish->wunschZeit() : nullptr;
}
