#include "platform/ui/input/wrappinglineedit.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Room kept below a growing field.
constexpr int kEdgeMargin = 8;

QTextOption WrapOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal HeightOf(const QTextLayout& layout) {
    return layout.lineCount() > 0 ? layout.boundingRect().height() : 0;
}

}  // namespace

WrappingLineEdit::WrappingLineEdit(QWidget* parent) : QLineEdit(parent) {
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The one-line field repaints only where it thinks the text is; the wrapped text moves
    // elsewhere, so every change repaints the field and may change its height.
    connect(this, &QLineEdit::textChanged, this, &WrappingLineEdit::KeepOneLine);
    connect(this, &QLineEdit::textChanged, this, &WrappingLineEdit::Relayout);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        update();
        KeepCursorInSight();
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] { update(); });
}

WrappingLineEdit::~WrappingLineEdit() = default;

bool WrappingLineEdit::Wraps() const {
    return echoMode() == QLineEdit::Normal;
}

QString WrappingLineEdit::ShownText() const {
    if (preedit_.isEmpty()) {
        return text();
    }
    QString shown = text();
    shown.insert(cursorPosition(), preedit_);
    return shown;
}

int WrappingLineEdit::ShownCursor() const {
    return cursorPosition() + int(preedit_.size());
}

// The room the text has inside frame, padding and margins at a field width of `width`.
QRect WrappingLineEdit::TextRect(int width) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, std::max(height(), 1));
    QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    inner.adjust(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
    return inner;
}

// What frame and padding add to the text's height, as the one-line field has it.
int WrappingLineEdit::ExtraHeight() const {
    return std::max(0, QLineEdit::sizeHint().height() - fontMetrics().height());
}

std::unique_ptr<QTextLayout> WrappingLineEdit::Layout(int width) const {
    const QString shown = text().isEmpty() && preedit_.isEmpty() ? placeholderText() : ShownText();
    auto layout = std::make_unique<QTextLayout>(shown, font());
    layout->setTextOption(WrapOption());
    const qreal lineWidth = std::max(1, TextRect(width).width());
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

int WrappingLineEdit::lineCount() const {
    return Layout(width())->lineCount();
}

// A single line sits in the middle as in any field; more lines start at the top.
QPointF WrappingLineEdit::Origin(const QTextLayout& layout) const {
    const QRect room = TextRect(width());
    const qreal free = room.height() - HeightOf(layout);
    return QPointF(room.left(), room.top() + std::max<qreal>(0, free / 2));
}

int WrappingLineEdit::heightForWidth(int width) const {
    if (!Wraps()) {
        return QLineEdit::sizeHint().height();
    }
    const int text = int(std::ceil(HeightOf(*Layout(width))));
    return std::max(QLineEdit::sizeHint().height(), text + ExtraHeight());
}

bool WrappingLineEdit::hasHeightForWidth() const {
    return Wraps();
}

QSize WrappingLineEdit::sizeHint() const {
    const QSize line = QLineEdit::sizeHint();
    return {line.width(), width() > 0 ? heightForWidth(width()) : line.height()};
}

QSize WrappingLineEdit::minimumSizeHint() const {
    const QSize line = QLineEdit::minimumSizeHint();
    return {line.width(), std::max(line.height(), sizeHint().height())};
}

// A pasted or inserted line break becomes a space: the answer is one line.
void WrappingLineEdit::KeepOneLine() {
    QString line = text();
    bool changed = false;
    for (QChar& c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator) {
            c = u' ';
            changed = true;
        }
    }
    if (changed) {
        const int cursor = cursorPosition();
        setText(line);
        setCursorPosition(cursor);
    }
}

void WrappingLineEdit::Relayout() {
    updateGeometry();
    update();
}

void WrappingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateGeometry();
    // The view learns of the taller page only after this field has its new size.
    QTimer::singleShot(0, this, &WrappingLineEdit::KeepCursorInSight);
}

// A field that grows as the patient types may reach below the view it lies in: the view
// follows the cursor, so that what is typed stays in sight.
void WrappingLineEdit::KeepCursorInSight() {
    if (!hasFocus() || !Wraps()) {
        return;
    }
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr) {
            continue;
        }
        if (area->widget() != nullptr && area->widget()->isAncestorOf(this)) {
            const QRect cursor = wrappedCursorRect();
            // While the whole field fits the view, its lower edge shows too: the underline
            // tells where the answer ends.
            const bool fits = height() <= area->viewport()->height();
            if (fits) {
                const QPoint edge = mapTo(area->widget(), QPoint(cursor.center().x(), height()));
                area->ensureVisible(edge.x(), edge.y(), 0, kEdgeMargin);
            }
            const QPoint at = mapTo(area->widget(), cursor.center());
            area->ensureVisible(at.x(), at.y(), 0, cursor.height());
            // The page may still be laid out anew (the field's place and the view's range
            // follow its new height a moment later): once the range has changed, once more.
            connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                    &WrappingLineEdit::KeepCursorInSight,
                    Qt::ConnectionType(Qt::SingleShotConnection | Qt::UniqueConnection));
        }
        return;
    }
}

void WrappingLineEdit::paintEvent(QPaintEvent* event) {
    if (!Wraps()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const std::unique_ptr<QTextLayout> layout = Layout(width());
    const QPointF origin = Origin(*layout);
    painter.setClipRect(rect());
    const bool placeholder = text().isEmpty() && preedit_.isEmpty();
    painter.setPen(palette().color(placeholder ? QPalette::PlaceholderText : QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText() && !placeholder) {
        QTextLayout::FormatRange range;
        range.start = selectionStart();
        range.length = int(selectedText().size());
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(range);
    }
    layout->draw(&painter, origin, selections);
    if (hasFocus() && !isReadOnly()) {
        layout->drawCursor(&painter, origin, placeholder ? 0 : ShownCursor(), 2);
    }
}

int WrappingLineEdit::positionAt(const QPointF& point) const {
    if (text().isEmpty()) {
        return 0;
    }
    const std::unique_ptr<QTextLayout> layout = Layout(width());
    const QPointF at = point - Origin(*layout);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (at.y() < line.y() + line.height() || i == layout->lineCount() - 1) {
            return std::clamp(line.xToCursor(at.x()), 0, int(text().size()));
        }
    }
    return int(text().size());
}

QRect WrappingLineEdit::wrappedCursorRect() const {
    const std::unique_ptr<QTextLayout> layout = Layout(width());
    const QPointF origin = Origin(*layout);
    const int cursor = text().isEmpty() && preedit_.isEmpty() ? 0 : ShownCursor();
    const QTextLine line = layout->lineForTextPosition(cursor);
    if (!line.isValid()) {
        return QRect(origin.toPoint(), QSize(2, fontMetrics().height()));
    }
    const qreal x = line.cursorToX(cursor);
    return QRectF(origin + QPointF(x, line.y()), QSizeF(2, line.height())).toAlignedRect();
}

QVariant WrappingLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (Wraps() && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        return wrappedCursorRect();
    }
    return QLineEdit::inputMethodQuery(query);
}

void WrappingLineEdit::mousePressEvent(QMouseEvent* event) {
    if (!Wraps() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position());
    if (event->modifiers() & Qt::ShiftModifier) {
        const int anchor = hasSelectedText() ? selectionStart() : cursorPosition();
        setSelection(anchor, position - anchor);
    } else {
        deselect();
        setCursorPosition(position);
    }
    dragAnchor_ = position;
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    event->accept();
}

void WrappingLineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!Wraps() || !(event->buttons() & Qt::LeftButton) || dragAnchor_ < 0) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int position = positionAt(event->position());
    setSelection(dragAnchor_, position - dragAnchor_);
    event->accept();
}

// The one-line field would pick the word under its own idea of the text's place.
void WrappingLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!Wraps()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    mousePressEvent(event);
}

void WrappingLineEdit::keyPressEvent(QKeyEvent* event) {
    const bool up = event->key() == Qt::Key_Up;
    if (!Wraps() || (!up && event->key() != Qt::Key_Down)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const std::unique_ptr<QTextLayout> layout = Layout(width());
    const QTextLine line = layout->lineForTextPosition(cursorPosition());
    const int target = line.isValid() ? line.lineNumber() + (up ? -1 : 1) : -1;
    if (target < 0 || target >= layout->lineCount()) {
        event->ignore();
        return;
    }
    const int position = layout->lineAt(target).xToCursor(line.cursorToX(cursorPosition()));
    cursorForward(event->modifiers() & Qt::ShiftModifier, position - cursorPosition());
    event->accept();
}

void WrappingLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    preedit_ = event->preeditString();
    QLineEdit::inputMethodEvent(event);
    Relayout();
}
