/*
 * Draws strokes with a painter and converts the finished image to and from Base64 PNG text. The
 * same paint serves the screen and render, which passes the whole output image as the box, so both
 * show the same drawing at different scales.
 */
#include "platform/ui/signature/signatureimage.h"

#include "platform/crypto/base64.h"

#include <QBuffer>
#include <QPainter>
#include <QPen>

namespace {

QPen inkPen(qreal width) {
    // At least one pixel, so that thin strokes stay visible in a small box: 4/1200 of a box 150
    // wide would be half a pixel. The round caps close the gaps between segments of a stroke.
    return QPen(SignatureImage::inkColor(), qMax(width, 1.0), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

void paintStroke(QPainter& painter, const SignatureStroke& stroke, const SignatureArea& area) {
    // A tap leaves a single point, for which the loop below would draw nothing.
    if (stroke.size() == 1) {
        painter.setPen(inkPen(area.toWidgetWidth(stroke.first().width)));
        painter.drawPoint(area.toWidget(stroke.first().position));
        return;
    }
    // Segment by segment, so that the width can follow the pen pressure along the stroke.
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        const SignaturePoint& from = stroke[i - 1];
        const SignaturePoint& to = stroke[i];
        painter.setPen(inkPen(area.toWidgetWidth((from.width + to.width) / 2)));
        painter.drawLine(area.toWidget(from.position), area.toWidget(to.position));
    }
}

}  // namespace

void SignatureImage::paint(QPainter& painter, const SignatureStrokes& strokes,
                           const SignatureArea& area) {
    if (!area.isValid()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Points are clamped to the box, but a thick line along its edge would still spill over by
    // half its width.
    painter.setClipRect(area.box());
    for (const SignatureStroke& stroke : strokes.strokes()) {
        paintStroke(painter, stroke, area);
    }
    painter.restore();
}

QImage SignatureImage::render(const SignatureStrokes& strokes) {
    QImage image(SignatureArea::kOutputSize, QImage::Format_ARGB32);
    image.fill(paperColor());
    QPainter painter(&image);
    paint(painter, strokes, SignatureArea(QRectF(QPointF(), QSizeF(image.size()))));
    return image;
}

QString SignatureImage::toBase64Png(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(base64Encode(png));
}

Result<QImage> SignatureImage::fromBase64Png(const QString& text) {
    const std::optional<QByteArray> png = base64Decode(text.toLatin1());
    if (!png) {
        return Result<QImage>::fail(QStringLiteral("signature image is not Base64"));
    }
    QImage image;
    if (!image.loadFromData(*png, "PNG")) {
        return Result<QImage>::fail(QStringLiteral("signature image is not a PNG"));
    }
    return Result<QImage>::ok(image);
}

bool SignatureImage::isBlank(const QImage& image) {
    // One known format, so that each scan line can be read as QRgb values.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb paper = paperColor().rgb();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Apart from full transparency, alpha is ignored: half-transparent white still counts
            // as paper. An image without pixels is blank too.
            if (qAlpha(line[x]) != 0 && (line[x] | 0xff000000u) != paper) {
                return false;
            }
        }
    }
    return true;
}
