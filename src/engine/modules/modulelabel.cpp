#include "engine/modules/modulelabel.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QLabel>

#include "engine/model/logging.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/look/colorscale.h"
#include "platform/ui/text/accessiblename.h"
#include "platform/ui/text/richtextmarkup.h"
#include "settings/apptext.h"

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

ModuleLabel::ModuleLabel(WindowModule& module) : module_(module) {}

void ModuleLabel::Attach(QLabel* label, bool withMarker) {
    module_.myRichText = label;
    marked_ = withMarker;
    if (label == nullptr) {
        qCWarning(lcEngine) << "module without question label:" << module_.lfdfragenbogenentry;
        return;
    }
    Show(kPrintRow);
}

void ModuleLabel::Show(const QColor& row) {
    QLabel* label = module_.myRichText;
    if (label == nullptr) {
        return;
    }
    const QString& question = module_.fragetext;
    const QString text = marked_ ? question + PflichtMarker(row) : question;
    // Text without markup looks the same as plain text, which a label lays out far faster.
    if (RichTextMarkup::stripped(text) == text) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return;
    }
    label->setTextFormat(Qt::RichText);
    label->setText(RichTextMarkup::toHtml(text));
}

void ModuleLabel::TickOnTap() {
    if (module_.myRichText) {
        module_.myRichText->installEventFilter(this);
    }
}

QString ModuleLabel::AccessibleQuestion() const {
    return accessiblename::Plain(module_.fragetext);
}

QString ModuleLabel::AccessibleHint() const {
    return marked_ ? AppText::Main(QStringLiteral("pflichtHint")) : QString();
}

bool ModuleLabel::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a label being destroyed still passes events through here.
    if (event->type() == QEvent::MouseButtonRelease && watched == module_.myRichText.data()) {
        QAbstractButton* toggle = module_.toggle;
        if (toggle != nullptr && toggle->isEnabled()) {
            toggle->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
