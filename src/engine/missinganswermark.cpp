#include "engine/missinganswermark.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "engine/windowmodule.h"
#include "platform/ui/scrollintoview.h"

namespace {

const QColor kMarkColour(0xa4, 0x00, 0x00);
constexpr int kFrameWidth = 4;
constexpr int kScrollMargin = 24;

// The frame lies over the module and lets every tap through to the controls below.
class MarkFrame : public QWidget {
public:
    explicit MarkFrame(QWidget* module) : QWidget(module) {
        setObjectName(QStringLiteral("FehlendeAntwortRahmen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(module->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(kMarkColour, kFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(kFrameWidth / 2.0, kFrameWidth / 2.0,
                                                 -kFrameWidth / 2.0, -kFrameWidth / 2.0));
    }
};

}  // namespace

MissingAnswerMark::MissingAnswerMark(WindowModule* module, const QString& caption,
                                     std::function<bool()> stillMissing)
    : QObject(module->root()), root_(module->root()), stillMissing_(std::move(stillMissing)) {
    setObjectName(QStringLiteral("MissingAnswerMark"));
    frame_ = new MarkFrame(root_);
    frame_->show();
    frame_->raise();
    root_->installEventFilter(this);
    PlaceCaption(caption);
    WatchControls();
}

MissingAnswerMark::~MissingAnswerMark() {
    delete caption_;
    delete frame_;
}

void MissingAnswerMark::PlaceCaption(const QString& text) {
    QWidget* holder = root_->parentWidget();
    auto* layout = holder != nullptr ? qobject_cast<QBoxLayout*>(holder->layout()) : nullptr;
    const int at = layout != nullptr ? layout->indexOf(root_) : -1;
    caption_ = new QLabel(text, at >= 0 ? holder : root_.data());
    caption_->setObjectName(QStringLiteral("BitteBeantworten"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setStyleSheet(
        QStringLiteral("color:white;font-weight:bold;padding:4px 12px;background:%1;")
            .arg(kMarkColour.name()));
    QFont font = root_->font();
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(18, font.pixelSize() * 3 / 4));
    }
    caption_->setFont(font);
    if (at >= 0) {
        // Above the question, at its left edge: read first, then the question.
        layout->insertWidget(at, caption_, 0, Qt::AlignLeft);
    } else {
        caption_->adjustSize();
        caption_->move(root_->width() - caption_->width() - kFrameWidth, kFrameWidth);
        caption_->raise();
    }
    caption_->show();
}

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
    if (stillMissing_ && stillMissing_()) {
        return;
    }
    // The caption and the frame go at once; the mark itself after the signal that asked.
    delete caption_;
    delete frame_;
    deleteLater();
}

void MissingAnswerMark::ScrollIntoView() {
    const int captionRoom = caption_ && caption_->parentWidget() != root_
                                ? caption_->sizeHint().height() + kScrollMargin
                                : kScrollMargin;
    scrollintoview::Show(root_, captionRoom);
}

bool MissingAnswerMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root_ && event->type() == QEvent::Resize && frame_) {
        frame_->setGeometry(root_->rect());
        frame_->raise();
    }
    return QObject::eventFilter(watched, event);
}
