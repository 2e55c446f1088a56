#include "engine/datefieldcheck.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/formsettings.h"
#include "engine/model/entrynumbers.h"
#include "engine/model/korvidate.h"
#include "engine/modules/windowmodule.h"
#include "platform/ui/layout/scrollintoview.h"

namespace {

// Dark enough on the light module backgrounds and on the practice colours' field tints.
// A little room above and below, so descenders are not drawn on the line's edge.
const QString kLineStyle =
    QStringLiteral("color:#a40000;font-weight:bold;background:transparent;padding:2px 0px;");

}  // namespace

DateFieldCheck::DateFieldCheck(QLineEdit* field, const FormSettings* texts)
    : QObject(field), field_(field), texts_(texts) {
    setObjectName(QStringLiteral("DateFieldCheck"));
    connect(field, &QLineEdit::editingFinished, this, &DateFieldCheck::CheckOnLeave);
    connect(field, &QLineEdit::textChanged, this, &DateFieldCheck::ForgetWhenFine);
}

DateFieldCheck* DateFieldCheck::Attach(WindowModule* module, const FormSettings* texts) {
    if (module == nullptr || texts == nullptr || !module->field || module->field->isReadOnly() ||
        !entries::IsDateEntry(module->lfdfragenbogenentry)) {
        return nullptr;
    }
    return new DateFieldCheck(module->field, texts);
}

QString DateFieldCheck::Message(const QString& text, const FormSettings& texts) {
    switch (korvidate::CheckDisplayDate(text)) {
        case korvidate::DateProblem::None:
            return QString();
        case korvidate::DateProblem::NoSuchDay:
            return texts.GetLMStr(QStringLiteral("datumTag")).arg(text);
        case korvidate::DateProblem::Form:
            break;
    }
    return texts.GetLMStr(QStringLiteral("pflichtDatum"));
}

void DateFieldCheck::CheckOnLeave() {
    const QString message = Message(field_->text(), *texts_);
    if (message.isEmpty()) {
        ForgetWhenFine();
        return;
    }
    Show(message);
}

// While the patient corrects the text nothing new is said; a fixed one loses its line.
void DateFieldCheck::ForgetWhenFine() {
    if (line_ && !line_->isHidden() && Message(field_->text(), *texts_).isEmpty()) {
        line_->hide();
    }
}

void DateFieldCheck::Show(const QString& message) {
    QLabel* line = EnsureLine();
    line->setText(message);
    line->show();
    // Said under a field near the bottom of the view, it would go unseen.
    scrollintoview::Show(line, 8);
}

QLabel* DateFieldCheck::EnsureLine() {
    if (line_) {
        return line_;
    }
    QWidget* holder = field_->parentWidget();
    line_ = new QLabel(holder);
    line_->setObjectName(QStringLiteral("DatumHinweis"));
    line_->setTextFormat(Qt::PlainText);
    line_->setWordWrap(true);
    line_->setStyleSheet(kLineStyle);
    QFont font = field_->font();
    font.setPixelSize(std::max(16, font.pixelSize() * 3 / 4));
    line_->setFont(font);
    auto* layout = holder != nullptr ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr;
    const int at = layout != nullptr ? layout->indexOf(field_) : -1;
    if (at >= 0 && IsRow(*layout)) {
        StackUnderField(*layout, at);
    } else if (at >= 0) {
        layout->insertWidget(at + 1, line_);
    } else {
        // No column to stand in: under the field, over whatever lies there.
        line_->move(field_->x(), field_->geometry().bottom() + 2);
        line_->resize(field_->width(), line_->sizeHint().height());
        line_->raise();
    }
    return line_;
}

bool DateFieldCheck::IsRow(const QBoxLayout& layout) {
    return layout.direction() == QBoxLayout::LeftToRight ||
           layout.direction() == QBoxLayout::RightToLeft;
}

// Beside the field in a row, the line would take the field's room and, on a narrow row, sit
// beyond the screen's edge: the field and its line share a column in the field's place.
void DateFieldCheck::StackUnderField(QBoxLayout& row, int at) {
    const int stretch = row.stretch(at);
    row.removeWidget(field_);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    row.insertLayout(at, column, stretch);
    column->addWidget(field_);
    column->addWidget(line_);
}
