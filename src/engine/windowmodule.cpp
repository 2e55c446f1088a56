/*
 * Holds the data of one question and passes the work that differs by kind to a kind object.
 * SetModuleValues creates that object from `control`, so the entry fields have to be filled in
 * first. Later calls for texts, fonts, colours and the answer go through it and do nothing, or
 * yield no answer, while there is none. The label and its marker flag are shared: SetLabel stores
 * both, and SetModuleColor redraws a marked label from them.
 */
#include "engine/windowmodule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QEvent>
#include <QWidget>

#include "engine/logging.h"
#include "engine/model/korvidate.h"
#include "engine/modulecolors.h"
#include "engine/modulekinds.h"
#include "engine/modules/modulekind.h"
#include "engine/modules/textfieldmodule.h"
#include "engine/modules/wunschterminmodule.h"
#include "platform/ui/look/colorscale.h"
#include "platform/ui/text/accessiblename.h"
#include "platform/ui/text/richtextmarkup.h"
#include "settings/apptext.h"
#include "settings/global.h"

using nlohmann::ordered_json;

namespace {

const QColor kMarkerRed(0xff, 0x00, 0x00);
const QColor kPrintRow(0xff, 0xff, 0xff);

// The marker is red, as dark as it must be to read on the row behind it.
QString PflichtMarker(const QColor& row) {
    // A little above the least ratio: the row is a blend, and the screen rounds it.
    const QColor red = ColorScale::darkenedUntil(kMarkerRed, row, Contrast::kNormalText + 0.1);
    // The zero-width space lets a narrow row put the whole marker on the next line rather
    // than break it inside, as it does a question's word that is too long for its row.
    return QStringLiteral("\u200B<color=%1><sup>%2</sup></color>")
        .arg(red.name(), AppText::Main(QStringLiteral("pflichtMarker")));
}

}  // namespace

WindowModule::WindowModule(QWidget* templateRoot) : QObject(templateRoot) {
    setObjectName(QStringLiteral("WindowModule"));
}

WindowModule::~WindowModule() = default;

// Only direct children count, so a module deeper in the tree is not taken for this widget's own.
// That lets a caller climb parent by parent and stop at the nearest module.
WindowModule* WindowModule::Of(const QWidget* root) {
    return root == nullptr ? nullptr
                           : root->findChild<WindowModule*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* WindowModule::root() const {
    return static_cast<QWidget*>(parent());
}

void WindowModule::SetModuleValues() {
    root()->setObjectName(fragetext);
    // Kept before Setup runs, because Setup receives the module itself and may change `antwort`.
    geladeneAntwort_ = antwort;
    kind_ = modulekinds::Create(control);
    // Without a kind the module keeps its name and loaded answer, and no control is set up.
    if (kind_ != nullptr) {
        kind_->Setup(*this);
        kind_->NameControls(*this);
    }
}

void WindowModule::SetMandatoryList(const QSet<QString>* pflichtCheck) {
    // Only the pointer is stored: the set has to outlive the module, and later changes to it show
    // here. Null means that no question counts as mandatory.
    pflichtCheck_ = pflichtCheck;
}

void WindowModule::SetEmpfart(const QStringList& sources) {
    empfart_ = sources;
}

void WindowModule::SetLabel(QLabel* label, bool withMarker) {
    myRichText = label;
    // Stored before the null check, so the spoken hint still reports a mandatory question that has
    // no label.
    markedPflicht_ = withMarker;
    if (label == nullptr) {
        qCWarning(lcEngine) << "module without question label:" << lfdfragenbogenentry;
        return;
    }
    // White stands in for the row until SetModuleColor passes the real colour.
    ShowLabelText(kPrintRow);
}

// The text is built anew from fragetext each time, so repeated calls do not pile up markers.
// Format and text are set together because a label can change between plain and rich.
void WindowModule::ShowLabelText(const QColor& row) {
    QLabel* label = myRichText;
    if (label == nullptr) {
        return;
    }
    const QString text = markedPflicht_ ? fragetext + PflichtMarker(row) : fragetext;
    // Text without markup looks the same as plain text, which a label lays out far faster.
    if (RichTextMarkup::stripped(text) == text) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return;
    }
    label->setTextFormat(Qt::RichText);
    label->setText(RichTextMarkup::toHtml(text));
}

// Qt keeps a filter object once per watched widget, so calling this twice does not make a tap
// count double.
void WindowModule::TickOnLabelTap() {
    if (myRichText) {
        myRichText->installEventFilter(this);
    }
}

QString WindowModule::AccessibleQuestion() const {
    return accessiblename::Plain(fragetext);
}

QString WindowModule::AccessibleHint() const {
    return markedPflicht_ ? AppText::Main(QStringLiteral("pflichtHint")) : QString();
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
    // The marker's red depends on the row behind it, so a marked label is drawn again on the new
    // surface; an unmarked one has nothing to adapt. Without a practice colour the controls are
    // not coloured here.
    if (markedPflicht_) {
        ShowLabelText(ModuleColors{c, QColor()}.surface());
    }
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

bool WindowModule::isImportantField() const {
    // A dynamic_cast of a null pointer gives null, so a module without a kind answers false just
    // as one of another kind does. The two dropdown getters below rely on the same.
    const auto* text = dynamic_cast<const TextFieldModule*>(kind_.get());
    return text != nullptr && text->isImportantField();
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

// Taken by type alone among the root's direct children, unlike the toggles, which are found by
// name at any depth. A group placed deeper in the template would be missed.
QButtonGroup* WindowModule::toggleGroup() const {
    return root()->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
}

QComboBox* WindowModule::wunschTag() const {
    const auto* wish = dynamic_cast<const WunschTerminModule*>(kind_.get());
    return wish != nullptr ? wish->wunschTag() : nullptr;
}

QComboBox* WindowModule::wunschZeit() const {
    const auto* wish = dynamic_cast<const WunschTerminModule*>(kind_.get());
    return wish != nullptr ? wish->wunschZeit() : nullptr;
}

bool WindowModule::InMandatoryList() const {
    return pflichtCheck_ != nullptr && pflichtCheck_->contains(lfdfragenbogenentry);
}

ordered_json WindowModule::AnswerObject() const {
    ordered_json answer = ordered_json::object();
    // The key is spelt differently from the member; the key is what goes into the document, so the
    // two must not be aligned by a rename. ordered_json keeps insertion order, so this entry
    // precedes "antwort".
    answer["lfdfragebogenentry"] = lfdfragenbogenentry.toStdString();
    return answer;
}

ordered_json WindowModule::AnswerObject(const QString& value) const {
    ordered_json answer = AnswerObject();
    answer["antwort"] = value.toStdString();
    return answer;
}

bool WindowModule::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a label being destroyed still passes events through here.
    if (event->type() == QEvent::MouseButtonRelease && watched == myRichText.data() && toggle &&
        toggle->isEnabled()) {
        // click() acts like a press on the box itself, with its signals. Returning true ends the
        // event here; while the box is disabled the release goes on to the label.
        toggle->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
