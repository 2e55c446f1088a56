/*
 * Lays out the signing screen and turns its controls into two outcomes. The canvas holds the
 * strokes; finish renders them and sends signedImage, while the cancel button, the back or Escape
 * key and closing the window send cancelled. Neither finish nor cancel closes the pad or removes
 * the strokes, so that is up to whoever is connected.
 */
#include "platform/ui/signature/signaturepad.h"

#include "platform/ui/signature/signaturecanvas.h"
#include "platform/ui/signature/signatureimage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The same number stands as min-height in the style sheet below, so a change here needs one there
// as well.
constexpr int kButtonHeight = 56;
constexpr int kButtonWidth = 160;
constexpr int kPromptPointSize = 22;

// The app's button look at a size an elderly patient reads and hits without trying twice:
// finishing is the one primary action, clearing and cancelling stay quieter beside it.
const QString kStyleSheet = QStringLiteral(
    "QPushButton { min-height: 56px; padding: 0 28px; border: 2px solid #2f5d7c;"
    " border-radius: 10px; background-color: white; color: #2f5d7c; font-size: 18pt; }\n"
    "QPushButton:pressed { background-color: #dde8ef; }\n"
    "#SignatureDone { border: none; background-color: #2f5d7c; color: white; font-weight: bold; }\n"
    "#SignatureDone:pressed { background-color: #244a63; }\n"
    "#SignaturePrompt { color: #202020; }");

}  // namespace

// makeButton is called while the members are still being set up. It may use only the QWidget base,
// which is complete by then, and none of the members declared after the button it returns.
SignaturePad::SignaturePad(QWidget* parent)
    : QWidget(parent),
      prompt_(new QLabel(this)),
      canvas_(new SignatureCanvas(this)),
      clearButton_(makeButton(QStringLiteral("SignatureClear"))),
      cancelButton_(makeButton(QStringLiteral("SignatureCancel"))),
      doneButton_(makeButton(QStringLiteral("SignatureDone"))) {
    setObjectName(QStringLiteral("SignaturePad"));
    // The style sheet has no rule for the pad itself; its white comes from the palette, which is
    // painted only with this switch on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setStyleSheet(kStyleSheet);

    prompt_->setObjectName(QStringLiteral("SignaturePrompt"));
    // The prompt comes from the caller and is shown literally, tags included.
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignCenter);
    QFont font = prompt_->font();
    font.setPointSize(kPromptPointSize);
    prompt_->setFont(font);
    // Empty arguments put the default texts in place, for a pad that is never given others.
    setPrompt(QString());
    setCaptions(Captions());

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(clearButton_);
    // The stretch holds clear at the other end of the row from cancel and done.
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(doneButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(prompt_);
    // The stretch factor gives the spare height to the canvas.
    layout->addWidget(canvas_, 1);
    layout->addLayout(buttons);

    connect(clearButton_, &QPushButton::clicked, this, &SignaturePad::clear);
    connect(cancelButton_, &QPushButton::clicked, this, &SignaturePad::cancel);
    connect(doneButton_, &QPushButton::clicked, this, &SignaturePad::finish);
}

QPushButton* SignaturePad::makeButton(const QString& objectName) {
    auto* button = new QPushButton(this);
    // The style sheet finds the done button by this name; under another name it would look like
    // the other two.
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
    // An empty caption falls back to the default, not to the text shown before: setting only done
    // resets clear and cancel.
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

void SignaturePad::finish() {
    // The pad stays open and silent, so the patient can still sign.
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
        return;
    }
    QWidget::keyPressEvent(event);
}

void SignaturePad::closeEvent(QCloseEvent* event) {
    // Sent on every close, also one made by code after signedImage or cancel. A receiver that
    // closes the pad itself has to disconnect first, or it gets a second outcome.
    emit cancelled();
    QWidget::closeEvent(event);
}
