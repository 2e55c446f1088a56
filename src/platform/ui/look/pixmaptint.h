#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

class QLabel;

// An image "gets a colour" the way a tinted sprite does: every pixel, alpha included, is
// multiplied by it. White parts take the colour, transparent parts stay transparent.
namespace PixmapTint {

QImage tinted(const QImage& image, const QColor& colour);
QPixmap tinted(const QPixmap& pixmap, const QColor& colour);
// Tints the label's picture. The untinted picture is kept on the label, so a second tint
// starts from the original instead of darkening the first.
void tint(QLabel* label, const QColor& colour);

}  // namespace PixmapTint
