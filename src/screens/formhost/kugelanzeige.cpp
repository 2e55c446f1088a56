/*
 * The constructor records the dot's design size, the picture and the colour of its middle pixel
 * once, and tinting and resizing then work from these records, not from the last result. Repeated
 * colour or size changes therefore add up no error. Without a dot or its image the object stays
 * usable: the colour is still tracked and nothing is painted.
 */
#include "screens/formhost/kugelanzeige.h"

#include "screens/logging.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The template's colour: the dot's opaque middle.
QColor ShapeColor(const QPixmap& pixmap) {
    if (pixmap.isNull()) {
        return {};
    }
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The dot's shape in one colour: its alpha kept, its colour replaced.
QPixmap Tinted(const QPixmap& shape, const QColor& color) {
    QPixmap tinted(shape.size());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, shape);
    // SourceIn lets the fill take the alpha of what is already drawn, so soft edges stay soft and
    // the transparent surround stays empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}

}  // namespace

KugelAnzeige::KugelAnzeige(QWidget* dot, QObject* parent)
    : QObject(parent),
      myImage(dot ? dot->findChild<QLabel*>(QStringLiteral("Punkt")) : nullptr),
      myLayout(dot) {
    if (!myImage) {
        qCWarning(lcScreens) << "page dot without its image";
        return;
    }
    designSize_ = dot->sizeHint();
    // The size the template gives the image, not that of its picture.
    designImageSize_ =
        myImage->sizeHint().boundedTo(myImage->maximumSize()).expandedTo(myImage->minimumSize());
    original_ = myImage->pixmap();
    myColor = ShapeColor(original_);
    current_ = myColor;
}

void KugelAnzeige::SetColor(const QColor& c) {
    current_ = c;
    if (myImage && !original_.isNull()) {
        myImage->setPixmap(Tinted(original_, c));
    }
}

void KugelAnzeige::ResetColor() {
    current_ = myColor;
    if (myImage) {
        // The original picture goes back, not a tint in the recorded colour, so shades inside the
        // picture survive.
        myImage->setPixmap(original_);
    }
}

void KugelAnzeige::SetSize(const QSizeF& size) {
    if (!myLayout) {
        return;
    }
    const QSize whole = size.toSize();
    myLayout->setFixedSize(whole);
    if (!myImage || designSize_.isEmpty()) {
        return;
    }
    // The margin shrinks with the dot but keeps a pixel, so that small dots stay apart.
    const qreal scale = qreal(whole.width()) / designSize_.width();
    // The margin comes from the widths alone and serves both directions. A design 20 wide with an
    // image 12 wide has a margin of 4; at a width of 10 that becomes 2 and the image 6 wide.
    const int designMargin = (designSize_.width() - designImageSize_.width()) / 2;
    const int margin = std::max(1, int(std::lround(designMargin * scale)));
    const QSize image(std::max(1, whole.width() - 2 * margin),
                      std::max(1, whole.height() - 2 * margin));
    myImage->setFixedSize(image);
    if (QLayout* layout = myLayout->layout()) {
        // Worked out from the clamped image: a dot 1 pixel wide keeps an image of 1 and a side
        // margin of 0.
        const int side = std::max(0, (whole.width() - image.width()) / 2);
        const int top = std::max(0, (whole.height() - image.height()) / 2);
        layout->setContentsMargins(side, top, side, top);
    }
}
