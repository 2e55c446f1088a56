#pragma once

#include "platform/result.h"
#include "platform/ui/signature/signaturearea.h"
#include "platform/ui/signature/signaturestrokes.h"

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

// Drawing a signature and the image form it travels in: a PNG at the fixed output size,
// dark ink on white, as Base64 text.
class SignatureImage {
public:
    static QColor inkColor() { return QColor(20, 30, 80); }
    static QColor paperColor() { return Qt::white; }

    // Paints the strokes into `area` (the painter's coordinates), ink only.
    static void paint(QPainter& painter, const SignatureStrokes& strokes,
                      const SignatureArea& area);
    // The strokes on white paper at the output size.
    static QImage render(const SignatureStrokes& strokes);

    static QString toBase64Png(const QImage& image);
    // Refuses text that is not Base64 or does not decode as a PNG.
    static Result<QImage> fromBase64Png(const QString& text);
    // True when every pixel is paper (or fully transparent): nothing was signed.
    static bool isBlank(const QImage& image);
};
