#include "engine/windowmodule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "engine/model/answerencodings.h"
#include "engine/model/answeroptions.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/korvidate.h"
#include "engine/modulefonts.h"
#include "platform/logging.h"
#include "platform/ui/richtextmarkup.h"

using nlohmann::ordered_json;

namespace {

const QString kPflichtMarker = QStringLiteral("<color=red><sup>*(Pflichtfeld)</sup></color>");
constexpr int kNameLimit = 45;
constexpr int kDateLimit = 10;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

WindowModule::WindowModule(QWidget* templateRoot) : QObject(templateRoot) {
    setObjectName(QStringLiteral("WindowModule"));
}

WindowModule* WindowModule::Of(const QWidget* root) {
    return root == nullptr ? nullptr
                           : root->findChild<WindowModule*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* WindowModule::root() const {
    return static_cast<QWidget*>(parent());
}

void WindowModule::SetModuleValues() {
    root()->setObjectName(fragetext);
    geladeneAntwort = antwort;
    isToggle = control == u"a";
    isTextField = control == u"e";
    isEmpfehler = control == u"p";
    isWunsch = control == u"t";
    isPflege = control == u"c";
    isHeading = control == u"g";
    isPflicht = pflicht == u"j";
    if (isToggle) {
        SetupToggle();
    } else if (isTextField) {
        SetupTextField();
    } else if (isEmpfehler) {
        SetupEmpfehler();
    } else if (isWunsch) {
        SetupWunschTermin();
    } else if (isPflege) {
        SetupPflege();
    } else if (isHeading) {
        SetupHeading();
    }
}

void WindowModule::SetLabel(QLabel* label, bool withMarker) {
    myRichText = label;
    if (label == nullptr) {
        qCWarning(lcEngine) << "module without question label:" << lfdfragenbogenentry;
        return;
    }
    const QString text = withMarker ? fragetext + kPflichtMarker : fragetext;
    // Text without markup looks the same as plain text, which a label lays out far faster.
    if (RichTextMarkup::stripped(text) == text) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return;
    }
    label->setTextFormat(Qt::RichText);
    label->setText(RichTextMarkup::toHtml(text));
}

void WindowModule::SetupToggle() {
    SetLabel(root()->findChild<QLabel*>(), isPflicht && JaNeinForm());
    toggles = root()->findChildren<QAbstractButton*>();
    toggle =
        root()->findChild<QAbstractButton*>(QStringLiteral("Toggle"), Qt::FindDirectChildrenOnly);
    if (!JaNeinForm()) {
        if (toggle) {
            toggle->setChecked(!antwort.isEmpty() && antwort != u"n");
            if (myRichText) {
                myRichText->installEventFilter(this);
            }
        }
        return;
    }
    for (QAbstractButton* button : toggles) {
        if (antwort.isEmpty()) {
            button->setChecked(false);
        } else if (antwort == u"j" && button->objectName() == u"Ja") {
            button->setChecked(true);
        } else if (antwort == u"n" && button->objectName() == u"Nein") {
            button->setChecked(true);
        }
    }
}

void WindowModule::SetupTextField() {
    SetLabel(qobject_cast<QLabel*>(modulefonts::FirstChildWidget(root())), isPflicht);
    field = root()->findChild<QLineEdit*>(QStringLiteral("InputField"), Qt::FindDirectChildrenOnly);
    if (!field) {
        qCWarning(lcEngine) << "text module without InputField:" << lfdfragenbogenentry;
        return;
    }
    if (entries::HasNameLimit(lfdfragenbogenentry)) {
        field->setMaxLength(kNameLimit);
    }
    if (lfdfragenbogenentry == entries::kReadOnlyDate && !antwort.isEmpty()) {
        antwort = korvidate::ToDisplay(antwort);
    }
    field->setText(antwort);
    if (lfdfragenbogenentry == entries::kDate) {
        field->setMaxLength(kDateLimit);
    }
    if (entries::IsReadOnly(lfdfragenbogenentry)) {
        isImportantField = true;
        field->setReadOnly(true);
        if (antwort.isEmpty()) {
            field->setPlaceholderText(QString());
        }
    }
}

void WindowModule::SetupEmpfehler() {
    SetLabel(root()->findChild<QLabel*>(QStringLiteral("Fragetext")), false);
    QWidget* panel = root()->findChild<QWidget*>(QStringLiteral("Unteres Panel"));
    if (panel == nullptr) {
        qCWarning(lcEngine) << "referral module without its panel:" << lfdfragenbogenentry;
        return;
    }
    dropdown = panel->findChild<QComboBox*>(QStringLiteral("Dropdown"));
    field = panel->findChild<QLineEdit*>(QStringLiteral("Input Field"));
    if (!dropdown || !field) {
        return;
    }
    const QStringList options = answerencodings::ReferralOptions(empfart);
    dropdown->clear();
    dropdown->addItems(options);
    dropdown->setCurrentIndex(1);
    dropdown->setCurrentIndex(0);

    const answerencodings::Referral referral = answerencodings::DecodeReferral(antwort, options);
    dropdown->setCurrentIndex(referral.option);
    field->setVisible(referral.nameShown);
    if (!referral.name.isEmpty()) {
        field->setText(referral.name);
    }
}

void WindowModule::SetupWunschTermin() {
    QWidget* panel = root()->findChild<QWidget*>(QStringLiteral("Dropdowns Unten"));
    if (panel == nullptr) {
        qCWarning(lcEngine) << "appointment module without dropdowns:" << lfdfragenbogenentry;
        return;
    }
    wunschTag_ = panel->findChild<QComboBox*>(QStringLiteral("Dropdown_1"));
    wunschZeit_ = panel->findChild<QComboBox*>(QStringLiteral("Dropdown_2"));
    if (!wunschTag_ || !wunschZeit_) {
        return;
    }
    oldTermin = wunschTag_->currentText();
    oldZeit = wunschZeit_->currentText();
    const auto wish = answerencodings::DecodeWunschTermin(antwort);
    wunschTag_->setCurrentIndex(answeroptions::OptionIndex(answeroptions::Weekdays(), wish.day));
    wunschZeit_->setCurrentIndex(answeroptions::OptionIndex(answeroptions::DayTimes(), wish.time));
}

void WindowModule::SetupPflege() {
    myRichText = qobject_cast<QLabel*>(modulefonts::FirstChildWidget(root()));
    dropdown =
        root()->findChild<QComboBox*>(QStringLiteral("Dropdown"), Qt::FindDirectChildrenOnly);
    if (!dropdown) {
        qCWarning(lcEngine) << "care-level module without dropdown:" << lfdfragenbogenentry;
        return;
    }
    dropdown->setCurrentIndex(answerencodings::DecodePflegegrad(antwort, dropdown->count()));
}

void WindowModule::SetupHeading() {
    SetLabel(root()->findChild<QLabel*>(), false);
}

void WindowModule::AddTextToList(QList<QPointer<QWidget>>& textList) const {
    const auto add = [&](QWidget* text) {
        if (text != nullptr) {
            textList.append(text);
        }
    };
    if (isToggle) {
        if (JaNeinForm()) {
            for (int i = 0; i < std::min<qsizetype>(2, toggles.size()); ++i) {
                add(toggles[i]);
            }
        }
    } else if (isTextField) {
        add(field);
    } else if (isEmpfehler) {
        add(dropdown);
        add(field);
    } else if (isWunsch) {
        add(wunschTag_);
        add(wunschZeit_);
    } else if (isPflege) {
        add(dropdown);
    }
}

void WindowModule::AddRichTextToList(QList<QPointer<QLabel>>& richTextList) const {
    if (isWunsch) {
        if (QWidget* labels = modulefonts::FirstChildWidget(root())) {
            for (QLabel* label :
                 labels->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                richTextList.append(label);
            }
        }
        return;
    }
    if (myRichText) {
        richTextList.append(myRichText);
    }
}

void WindowModule::SetModuleColor(const QColor& c, const std::optional<QColor>& /*praxColor*/) {
    // The colouring of the controls inside the module follows the practice colours; until
    // then only the background changes.
    QPalette palette = root()->palette();
    palette.setColor(QPalette::Window, c);
    root()->setPalette(palette);
    root()->setAutoFillBackground(true);
}

bool WindowModule::BrightLuminance(const QColor& colour) {
    return 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF() > 0.128;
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

bool WindowModule::InMandatoryList() const {
    return pflichtCheck != nullptr && pflichtCheck->contains(lfdfragenbogenentry);
}

ordered_json WindowModule::AnswerObject() const {
    ordered_json answer = ordered_json::object();
    answer["lfdfragebogenentry"] = Utf8(lfdfragenbogenentry);
    return answer;
}

ordered_json WindowModule::AnswerObject(const QString& value) const {
    ordered_json answer = AnswerObject();
    answer["antwort"] = Utf8(value);
    return answer;
}

std::optional<ordered_json> WindowModule::GetJsonStringFromModule() const {
    if (isToggle) {
        return GetJsonStringFromToggle();
    }
    if (isTextField) {
        return GetJsonStringFromTextField();
    }
    if (isEmpfehler) {
        return GetJsonStringFromEmpfehler();
    }
    if (isWunsch) {
        return GetJsonStringFromWunschTermin();
    }
    if (isPflege) {
        return GetJsonStringFromPflege();
    }
    return std::nullopt;
}

std::optional<ordered_json> WindowModule::GetJsonStringFromToggle() const {
    if (!JaNeinForm()) {
        if (toggle && toggle->isChecked()) {
            return AnswerObject(QStringLiteral("j"));
        }
        return std::nullopt;
    }
    for (const QAbstractButton* button : toggles) {
        if (button->isChecked()) {
            return AnswerObject(button->objectName() == u"Ja" ? QStringLiteral("j")
                                                              : QStringLiteral("n"));
        }
    }
    if (InMandatoryList()) {
        return AnswerObject(QString());
    }
    return std::nullopt;
}

std::optional<ordered_json> WindowModule::GetJsonStringFromTextField() const {
    // Read-only entries go back exactly as Korvi sent them, whatever the patient looked at.
    if (isImportantField) {
        return geladeneAntwort.isEmpty() ? AnswerObject() : AnswerObject(geladeneAntwort);
    }
    if (!field) {
        return std::nullopt;
    }
    const QString text = field->text();
    if (text.isEmpty()) {
        return InMandatoryList() ? AnswerObject(QString()) : AnswerObject();
    }
    if (entries::IsDateEntry(lfdfragenbogenentry)) {
        // A text that is no date is never sent as a broken Korvi date; the mandatory check
        // stops the send before it comes to this.
        if (!korvidate::IsDisplayDate(text)) {
            return AnswerObject();
        }
        return AnswerObject(Date2db(text));
    }
    return AnswerObject(text);
}

bool WindowModule::HasInvalidDate() const {
    if (!isTextField || isImportantField || !field || !entries::IsDateEntry(lfdfragenbogenentry)) {
        return false;
    }
    const QString text = field->text();
    return !text.isEmpty() && !korvidate::IsDisplayDate(text);
}

std::optional<ordered_json> WindowModule::GetJsonStringFromEmpfehler() const {
    if (!dropdown || !field) {
        return std::nullopt;
    }
    const auto answer = answerencodings::EncodeReferral(
        {dropdown->currentIndex(), field->text(), !field->isHidden()},
        answerencodings::ReferralOptions(empfart));
    if (!answer) {
        return std::nullopt;
    }
    return AnswerObject(*answer);
}

std::optional<ordered_json> WindowModule::GetJsonStringFromWunschTermin() const {
    if (!wunschTag_ || !wunschZeit_) {
        return std::nullopt;
    }
    const QString day = wunschTag_->currentText();
    const QString time = wunschZeit_->currentText();
    if (day == oldTermin && time == oldZeit) {
        return std::nullopt;
    }
    return AnswerObject(answerencodings::EncodeWunschTermin({day, time}));
}

std::optional<ordered_json> WindowModule::GetJsonStringFromPflege() const {
    if (!dropdown) {
        return std::nullopt;
    }
    return AnswerObject(dropdown->currentText());
}

bool WindowModule::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a label being destroyed still passes events through here.
    if (event->type() == QEvent::MouseButtonRelease && watched == myRichText.data() && toggle &&
        toggle->isEnabled()) {
        toggle->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
