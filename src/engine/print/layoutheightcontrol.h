#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives a text module of the print layout room for its question: once the module is shown and
// its label has been laid out, the module's preferred height grows in steps of 10 until it is
// at least twice the label's height. The fitting happens once per module.
class LayoutHeightControl : public QObject {
    Q_OBJECT
public:
    // Sits on the module's root; the label is the module's first rich text.
    explicit LayoutHeightControl(QWidget* module);

    // The fitted height: the smallest of layoutHeight, layoutHeight + 10, ... that is at least
    // twice the label's height.
    float getLayoutHeight();
    static float FitHeight(float layoutHeight, float labelHeight);

    QPointer<QLabel> inputFieldName;
    // The label's height when last measured; 0 while it has none.
    float textHeight = 0;
    float layoutHeight = 0;
    float newLayoutHeight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* module() const;
    void FirstShown();
    void Refit();
    void Apply(float height);
    float LabelHeight() const;

    bool shown_ = false;
};
