/*
 * Marks an unanswered module with a painted frame and a caption until its answer is given. The
 * constructor installs an event filter on the module's root for the frame, places the caption and
 * connects the controls inside the root to Recheck. Recheck asks the stillMissing callback after
 * each change and takes the mark down once it says no. The mark is a child of the root and so is
 * destroyed with it.
 */
#include "engine/missinganswermark.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "engine/modules/windowmodule.h"
#include "platform/ui/layout/scrollintoview.h"

namespace {

const QColor kMarkColour(0xa4, 0x00, 0x00);
constexpr int kFrameWidth = 4;
constexpr int kScrollMargin = 24;

}  // namespace

// The module must have a root: it is used at once as parent and for painting.
MissingAnswerMark::MissingAnswerMark(WindowModule* module, const QString& caption,
                                     std::function<bool()> stillMissing)
    : QObject(module->root()), root_(module->root()), stillMissing_(std::move(stillMissing)) {
    setObjectName(QStringLiteral("MissingAnswerMark"));
    // The frame is drawn by the module's own painting: no widget lies over its controls, so
    // taps and a screen reader reach them as before.
    root_->installEventFilter(this);
    root_->update();
    PlaceCaption(caption);
    WatchControls();
}

MissingAnswerMark::~MissingAnswerMark() {
    // In a box layout the caption belongs to the root's parent, so destroying the root or the mark
    // would not remove it.
    delete caption_;
    RemoveFrame();
}

void MissingAnswerMark::RemoveFrame() {
    framed_ = false;
    // The root may already be gone when the mark is destroyed. A second call, from the destructor
    // after Recheck, changes nothing.
    if (root_) {
        root_->removeEventFilter(this);
        root_->update();
    }
}

// The module paints itself first; the frame goes on top, at its rim, under its controls.
bool MissingAnswerMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched != root_ || event->type() != QEvent::Paint || !framed_) {
        return QObject::eventFilter(watched, event);
    }
    // Calling event() directly goes past the event filters, so this does not recurse. The call
    // goes through QObject because event() is public there but protected in QWidget.
    static_cast<QObject*>(root_.data())->event(event);
    QPainter painter(root_);
    QPen pen(kMarkColour, kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so the rectangle moves in by half the width. With width 4, a
    // 200 by 100 root gets a rectangle from (2, 2) sized 196 by 96, and the stroke ends exactly at
    // the rim.
    const qreal half = kFrameWidth / 2.0;
    painter.drawRect(QRectF(root_->rect()).adjusted(half, half, -half, -half));
    // The event stops here; passed on, it would paint the module again over the frame.
    return true;
}

void MissingAnswerMark::PlaceCaption(const QString& text) {
    QWidget* holder = root_->parentWidget();
    auto* layout = holder != nullptr ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr;
    // -1 when the root does not lie directly in a box layout; the caption then becomes a child of
    // the root itself.
    const int at = layout != nullptr ? layout->indexOf(root_) : -1;
    caption_ = new QLabel(text, at >= 0 ? holder : root_.data());
    caption_->setObjectName(QStringLiteral("BitteBeantworten"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setStyleSheet(
        QStringLiteral("color:white;font-weight:bold;padding:4px 12px;background:%1;")
            .arg(kMarkColour.name()));
    QFont font = root_->font();
    // Three quarters of the module's size, but at least 18: 40 gives 30, while 23 gives 17 and is
    // raised to 18. A font sized in points reports -1 and is kept.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(18, font.pixelSize() * 3 / 4));
    }
    caption_->setFont(font);
    if (at >= 0) {
        // Above the question, at its left edge: read first, then the question.
        layout->insertWidget(at, caption_, 0, Qt::AlignLeft);
    } else {
        // The width has to be settled first, as the position inside the top right corner of the
        // frame is computed from it.
        caption_->adjustSize();
        caption_->move(root_->width() - caption_->width() - kFrameWidth, kFrameWidth);
        caption_->raise();
    }
    caption_->show();
}

// The search covers nested children but only those present now; controls added later do not
// trigger a recheck.
void MissingAnswerMark::WatchControls() {
    for (QAbstractButton* button : root_->findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::toggled, this, &MissingAnswerMark::Recheck);
    }
    for (QLineEdit* field : root_->findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::textChanged, this, &MissingAnswerMark::Recheck);
    }
    for (QComboBox* dropdown : root_->findChildren<QComboBox*>()) {
        connect(dropdown, &QComboBox::currentIndexChanged, this, &MissingAnswerMark::Recheck);
    }
}

void MissingAnswerMark::Recheck() {
    // An empty callback counts as answered, so the mark goes at the first change.
    if (stillMissing_ && stillMissing_()) {
        return;
    }
    // The caption and the frame go at once; the mark itself after the signal that asked.
    delete caption_;
    RemoveFrame();
    deleteLater();
}

void MissingAnswerMark::ScrollIntoView() {
    // A caption outside the root needs room of its own: a height of 36 gives 36 + 24 = 60. A
    // caption inside the root, or none, leaves the plain margin of 24.
    const int captionRoom = caption_ && caption_->parentWidget() != root_
                                ? caption_->sizeHint().height() + kScrollMargin
                                : kScrollMargin;
    scrollintoview::Show(root_, captionRoom);
}
