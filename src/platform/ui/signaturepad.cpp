/*
 * Builds a signing surface: a prompt on top, a canvas that takes the remaining height, and a row
 * of buttons below. The canvas holds the strokes; this widget clears them on request and turns
 * them into an image when the user is done. The result leaves by signal, signedImage or cancelled,
 * and neither finish() nor cancel() hides or closes the widget. Empty prompt and caption texts
 * fall back to defaults, so the widget has its wording before anyone configures it.
 */
#include "platform/ui/signaturepad.h"

#include "platform/ui/signaturecanvas.h"
#include "platform/ui/signatureimage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonHeight = 56;
constexpr int kButtonWidth = 160;

}  // namespace

SignaturePad::SignaturePad(QWidget* parent)
    : QWidget(parent),
      prompt_(new QLabel(this)),
      canvas_(new SignatureCanvas(this)),
      clearButton_(makeButton(QStringLiteral("SignatureClear"))),
      cancelButton_(makeButton(QStringLiteral("SignatureCancel"))),
      doneButton_(makeButton(QStringLiteral("SignatureDone"))) {
    setObjectName(QStringLiteral("SignaturePad"));
    // Without auto fill a child widget does not paint its Window colour, and the white set below
    // would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    prompt_->setObjectName(QStringLiteral("SignaturePrompt"));
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignCenter);
    QFont font = prompt_->font();
    // pointSize() is -1 for a font sized in pixels, so 10 is the floor: 12 points become 18, and
    // -1 becomes 15.
    font.setPointSize(qMax(font.pointSize(), 10) * 3 / 2);
    prompt_->setFont(font);
    // Needs prompt_ and canvas_ to exist, since it names the canvas too.
    setPrompt(QString());
    setCaptions(Captions());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(doneButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(canvas_, 1);
    layout->addLayout(buttons);

    connect(clearButton_, &QPushButton::clicked, this, &SignaturePad::clear);
    connect(cancelButton_, &QPushButton::clicked, this, &SignaturePad::cancel);
    connect(doneButton_, &QPushButton::clicked, this, &SignaturePad::finish);
}

QPushButton* SignaturePad::makeButton(const QString& objectName) {
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    return button;
}

void SignaturePad::setPrompt(const QString& prompt) {
    prompt_->setText(prompt.isEmpty() ? defaultPrompt() : prompt);
    // The surface is read out by what the patient is asked to do on it.
    canvas_->setAccessibleName(prompt_->text());
}

QString SignaturePad::prompt() const {
    return prompt_->text();
}

void SignaturePad::setCaptions(const Captions& captions) {
    const Captions defaults;
    const auto orDefault = [](const QString& text, const QString& fallback) {
        return text.isEmpty() ? fallback : text;
    };
    clearButton_->setText(orDefault(captions.clear, defaults.clear));
    cancelButton_->setText(orDefault(captions.cancel, defaults.cancel));
    doneButton_->setText(orDefault(captions.done, defaults.done));
}

void SignaturePad::clear() {
    canvas_->clear();
}

// Without a stroke nothing is emitted, and the pad goes on waiting for a signature or a cancel.
void SignaturePad::finish() {
    if (canvas_->strokes().isEmpty()) {
        return;
    }
    emit signedImage(SignatureImage::render(canvas_->strokes()));
}

void SignaturePad::cancel() {
    emit cancelled();
}

void SignaturePad::keyPressEvent(QKeyEvent* event) {
    // The tablet's back key (Escape on a desktop) leaves the screen as cancel does.
    if (event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
        cancel();
        // Not handing the key to the base class keeps it from travelling on to the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void SignaturePad::closeEvent(QCloseEvent* event) {
    // Closing the widget by other means than the button is reported as a cancel too.
    emit cancelled();
    QWidget::closeEvent(event);
}
