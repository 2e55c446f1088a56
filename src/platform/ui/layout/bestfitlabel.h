#pragma once

#include <QLabel>

// A label whose font shrinks until its text fits the label's rect, never growing beyond
// the largest size (the size of the font it was given, unless set) nor below the smallest.
class BestFitLabel : public QLabel {
    Q_OBJECT
public:
    explicit BestFitLabel(QWidget* parent = nullptr);
    explicit BestFitLabel(const QString& text, QWidget* parent = nullptr);

    // Hides QLabel::setText so that every new text is fitted.
    void setText(const QString& text);

    void setMaxPointSize(int size);
    void setMinPointSize(int size);
    int maxPointSize() const { return maxPointSize_; }
    int minPointSize() const { return minPointSize_; }

    // The largest point size from min to max at which `text` fits `area`.
    static int fittingPointSize(const QFont& font, const QString& text, const QSize& area,
                                bool wordWrap, bool richText, int minSize, int maxSize);

    void refit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int maxPointSize_;
    int minPointSize_ = 6;
};
