#pragma once

#include <QColor>
#include <QWidget>

// The connection indicator on the screen: a small round light in the indicator's colour.
class IndicatorWidget : public QWidget {
    Q_OBJECT
public:
    explicit IndicatorWidget(QWidget* parent = nullptr);

    QColor color() const { return current; }
    void setColor(const QColor& color);
    // What the light is drawn on; its ring stands 3:1 apart from it.
    QColor surface() const { return surfaceColor; }
    void setSurface(const QColor& color);
    QColor ring() const;
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor current;
    QColor surfaceColor = QColor(0xff, 0xff, 0xff);
};
