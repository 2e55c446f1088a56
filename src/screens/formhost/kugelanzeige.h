#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>

class QLabel;
class QWidget;

// One page dot: the dot template's image, tinted while its page is the current one.
class KugelAnzeige : public QObject {
    Q_OBJECT
public:
    // `dot` is a copy of the dot template ("SeitenAnzahlPunkt" with its image "Punkt"); the
    // dot records the template's own colour as the one it returns to.
    explicit KugelAnzeige(QWidget* dot, QObject* parent = nullptr);

    void SetColor(const QColor& c);
    // Back to the colour the dot had when it was made.
    void ResetColor();
    // Preferred width and height of the dot; its image and margin scale with it.
    void SetSize(const QSizeF& size);
    // The dot template's own size, margin included.
    QSize DesignSize() const { return designSize_; }

    QColor color() const { return current_; }
    QColor recordedColor() const { return myColor; }
    QWidget* widget() const { return myLayout; }

private:
    QPointer<QLabel> myImage;
    QPointer<QWidget> myLayout;
    QColor myColor;
    QColor current_;
    QPixmap original_;
    QSize designSize_;
    QSize designImageSize_;
};
