/*
 * Multiplies a picture's colour and alpha channels by those of a given colour, for images, pixmaps
 * and labels. A label's first tint stores its pixmap in a dynamic property, and later tints start
 * from that stored one, so they replace one another instead of adding up.
 */
#include "platform/ui/look/pixmaptint.h"

#include <QLabel>
#include <QVariant>

namespace PixmapTint {

namespace {

const char* const kOriginal = "untintedPixmap";

int multiply(int channel, float factor) {
    return qBound(0, int(channel * factor + 0.5f), 255);
}

}  // namespace

QImage tinted(const QImage& image, const QColor& colour) {
    // ARGB32 keeps colour apart from alpha, so the four channels can be multiplied independently,
    // and it has the 32 bits a pixel that the QRgb access below relies on.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const float r = colour.redF();
    const float g = colour.greenF();
    const float b = colour.blueF();
    const float a = colour.alphaF();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(multiply(qRed(pixel), r), multiply(qGreen(pixel), g),
                            multiply(qBlue(pixel), b), multiply(qAlpha(pixel), a));
        }
    }
    return result;
}

QPixmap tinted(const QPixmap& pixmap, const QColor& colour) {
    return QPixmap::fromImage(tinted(pixmap.toImage(), colour));
}

void tint(QLabel* label, const QColor& colour) {
    if (!label) {
        return;
    }
    QVariant original = label->property(kOriginal);
    if (!original.isValid()) {
        const QPixmap shown = label->pixmap();
        // Nothing is stored for a label without a pixmap, so a later call can still take one as
        // the original.
        if (shown.isNull()) {
            return;
        }
        original = QVariant::fromValue(shown);
        label->setProperty(kOriginal, original);
    }
    label->setPixmap(tinted(original.value<QPixmap>(), colour));
}

}  // namespace PixmapTint
