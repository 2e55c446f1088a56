/*
 * Watches a text module and its label through an event filter and raises the module's preferred
 * height once the label can be measured. The first show event reads the starting height and tries
 * to fit; if the label has no height yet, later resize or show events try again. A textHeight
 * other than 0 ends the fitting.
 */
#include "engine/print/layoutheightcontrol.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "engine/print/layoutelement.h"

namespace {

constexpr float kStep = 10.0f;

}  // namespace

LayoutHeightControl::LayoutHeightControl(QWidget* module)
    : QObject(module), inputFieldName(module->findChild<QLabel*>()) {
    setObjectName(QStringLiteral("LayoutHeightControl"));
    module->installEventFilter(this);
    if (inputFieldName) {
        inputFieldName->installEventFilter(this);
    }
}

QWidget* LayoutHeightControl::module() const {
    return static_cast<QWidget*>(parent());
}

float LayoutHeightControl::FitHeight(float layoutHeight, float labelHeight) {
    // An infinite label height would keep the loop below from ending.
    if (!std::isfinite(labelHeight) || !std::isfinite(layoutHeight)) {
        return layoutHeight;
    }
    // Straight to the step, then past any rounding: a tall label costs no long loop.
    const float steps = std::max(0.0f, std::ceil((2 * labelHeight - layoutHeight) / kStep));
    // With a layout height of 70 and a label height of 48, 26 pixels are lacking, which makes 3
    // steps and a result of 100.
    float candidate = layoutHeight + steps * kStep;
    while (labelHeight > candidate / 2) {
        candidate += kStep;
    }
    return candidate;
}

float LayoutHeightControl::getLayoutHeight() {
    newLayoutHeight = FitHeight(layoutHeight, LabelHeight());
    return newLayoutHeight;
}

// The height the label's text needs at the width it has been given.
float LayoutHeightControl::LabelHeight() const {
    // A width of 0 means the label has not been laid out, so its wrapped height can't be known.
    if (!inputFieldName || inputFieldName->width() <= 0 || inputFieldName->text().isEmpty()) {
        return 0;
    }
    return float(inputFieldName->hasHeightForWidth()
                     ? inputFieldName->heightForWidth(inputFieldName->width())
                     : inputFieldName->sizeHint().height());
}

void LayoutHeightControl::Apply(float height) {
    // Stored before the widget changes: raising the minimum height can send a resize event
    // straight back here, and the refit then starts from the fitted height and adds no step.
    layoutHeight = height;
    layoutelement::SetPreferredHeight(module(), int(std::ceil(height)));
}

void LayoutHeightControl::FirstShown() {
    shown_ = true;
    // Read at the first show rather than in the constructor, so that a height set in between
    // counts.
    layoutHeight = float(layoutelement::PreferredHeight(module()));
    const float measured = LabelHeight();
    if (measured > 0) {
        Apply(getLayoutHeight());
        textHeight = measured;
    }
}

// Until the label has a height: the module is laid out again after every change of size.
void LayoutHeightControl::Refit() {
    Apply(getLayoutHeight());
    textHeight = LabelHeight();
}

bool LayoutHeightControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == module() && type == QEvent::Show && !shown_) {
        FirstShown();
    } else if (shown_ && textHeight == 0 && (type == QEvent::Resize || type == QEvent::Show)) {
        Refit();
    }
    return QObject::eventFilter(watched, event);
}
