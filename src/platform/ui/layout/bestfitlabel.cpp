/*
 * A new text, a new limit or a resize leads to refit, which searches the point sizes between the
 * two limits and sets the label's font to the result. The search tries each size with fits, which
 * measures the text without touching the label. The current size plays no part in the search, so
 * text that shrank grows back when there is room.
 */
#include "platform/ui/layout/bestfitlabel.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace {

// Rich text is measured as a document, since font metrics would count its tags as text.
bool fits(const QFont& font, const QString& text, const QSize& area, bool wordWrap, bool richText) {
    if (richText) {
        QTextDocument document;
        document.setDefaultFont(font);
        // A document has a margin of its own by default, which would make the text seem larger
        // than it is.
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (wordWrap) {
            document.setTextWidth(area.width());
        }
        const QSizeF size = document.size();
        return size.width() <= area.width() && size.height() <= area.height();
    }
    const int flags = wordWrap ? Qt::TextWordWrap : 0;
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), area), flags, text);
    return bounds.width() <= area.width() && bounds.height() <= area.height();
}

}  // namespace

BestFitLabel::BestFitLabel(QWidget* parent) : BestFitLabel(QString(), parent) {}

// The largest size is read from the font once, here; nothing is fitted until the first setText,
// limit or resize.
BestFitLabel::BestFitLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), maxPointSize_(qMax(1, font().pointSize())) {}

void BestFitLabel::setText(const QString& text) {
    QLabel::setText(text);
    refit();
}

void BestFitLabel::setMaxPointSize(int size) {
    maxPointSize_ = qMax(1, size);
    // A maximum below the minimum pulls the minimum down with it: 6 and a new maximum of 4 give 4
    // and 4.
    minPointSize_ = qMin(minPointSize_, maxPointSize_);
    refit();
}

void BestFitLabel::setMinPointSize(int size) {
    // The minimum is held between 1 and the present maximum, so to raise both, set the maximum
    // first.
    minPointSize_ = qBound(1, size, maxPointSize_);
    refit();
}

int BestFitLabel::fittingPointSize(const QFont& font, const QString& text, const QSize& area,
                                   bool wordWrap, bool richText, int minSize, int maxSize) {
    // Binary search, assuming that a size fits whenever a larger one does. From 6 to 12 with 9 the
    // largest that fits: 9 fits, 11 does not, 10 does not, so 9 is returned. If nothing fits,
    // minSize comes back untested.
    int low = minSize;
    int high = maxSize;
    QFont probe(font);
    while (low < high) {
        // Rounded up, so that low = middle always moves on; rounded down, low 9 and high 10 would
        // try 9 forever.
        const int middle = (low + high + 1) / 2;
        probe.setPointSize(middle);
        if (fits(probe, text, area, wordWrap, richText)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

void BestFitLabel::refit() {
    const QRect area = contentsRect();
    if (area.isEmpty()) {
        return;
    }
    const bool richText = textFormat() == Qt::RichText ||
                          (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    const int size = fittingPointSize(font(), text(), area.size(), wordWrap(), richText,
                                      minPointSize_, maxPointSize_);
    if (size != font().pointSize()) {
        QFont fitted(font());
        fitted.setPointSize(size);
        setFont(fitted);
    }
}

void BestFitLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}
