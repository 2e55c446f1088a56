/*
 * Measures and paints a word-wrapped text through a QTextDocument when its longest word is wider
 * than the space, and leaves the work to QLabel otherwise. heightForWidth() and paintEvent() both
 * ask breaks() and then broken(), so the height given to the layout comes from the same document
 * that is painted. broken() keeps one laid-out document and redoes it when width, text, font or
 * alignment changes.
 */
#include "platform/ui/text/breakinglabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

#include <algorithm>
#include <cmath>

BreakingLabel::BreakingLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    // QTextDocument's default margin would inset the text and add to its height.
    document.setDocumentMargin(0);
}

// What the frame, the contents margins (a style sheet's padding among them) and the label's
// margin take of the widget's width and height.
int BreakingLabel::horizontalFrame() const {
    // A label 200 pixels wide with a contents rectangle of 180 and a margin of 4 gives 20 + 8 =
    // 28.
    return width() - contentsRect().width() + 2 * margin();
}

int BreakingLabel::verticalFrame() const {
    return height() - contentsRect().height() + 2 * margin();
}

bool BreakingLabel::breaks(int textWidth) const {
    if (!wordWrap() || text().isEmpty()) {
        return false;
    }
    // QLabel's own hint is asked for by name: the override here is capped at a few characters and
    // would hide the long word. A word exactly as wide as the area still fits.
    return QLabel::minimumSizeHint().width() - horizontalFrame() > textWidth;
}

QTextDocument& BreakingLabel::broken(int width) const {
    // Layouts ask for the same width many times over: the last layout is kept.
    const QString fontKey = font().key();
    if (laidWidth == width && laidText == text() && laidFont == fontKey &&
        laidAlignment == int(alignment())) {
        return document;
    }
    laidWidth = width;
    laidText = text();
    laidFont = fontKey;
    laidAlignment = int(alignment());
    document.setDefaultFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Turns leading and trailing into left or right for the layout direction; vertical placement
    // is left to paintEvent().
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), alignment()) &
                        Qt::AlignHorizontal_Mask);
    document.setDefaultTextOption(option);
    const bool rich = textFormat() == Qt::RichText ||
                      (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (rich) {
        document.setHtml(text());
    } else {
        document.setPlainText(text());
    }
    // A negative width would turn wrapping off.
    document.setTextWidth(std::max(1, width));
    return document;
}

int BreakingLabel::heightForWidth(int width) const {
    const int inner = width - horizontalFrame();
    if (!breaks(inner)) {
        return QLabel::heightForWidth(width);
    }
    return int(std::ceil(broken(inner).size().height())) + verticalFrame();
}

int BreakingLabel::longestWordWidth() const {
    return QLabel::minimumSizeHint().width();
}

QSize BreakingLabel::minimumSizeHint() const {
    QSize hint = QLabel::minimumSizeHint();
    if (!wordWrap()) {
        return hint;
    }
    const int narrowest =
        fontMetrics().averageCharWidth() * kNarrowestCharacters + horizontalFrame();
    hint.setWidth(std::min(hint.width(), narrowest));
    return hint;
}

void BreakingLabel::paintEvent(QPaintEvent* event) {
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (!breaks(area.width())) {
        QLabel::paintEvent(event);
        return;
    }
    QTextDocument& text = broken(area.width());
    const int height = int(std::ceil(text.size().height()));
    if (alignment() & Qt::AlignVCenter) {
        // A text taller than the area starts at its top instead of above it.
        area.setTop(area.top() + std::max(0, (area.height() - height) / 2));
    } else if (alignment() & Qt::AlignBottom) {
        area.setTop(area.top() + std::max(0, area.height() - height));
    }
    QPainter painter(this);
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document draws with the Text role, while the label's colour is that of its foreground
    // role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(0, 0, area.width(), area.height());
    painter.setClipRect(context.clip);
    text.documentLayout()->draw(&painter, context);
}
